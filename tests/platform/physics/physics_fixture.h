#pragma once
// A real engine with a real physics world, stepped by hand one physics step per frame.
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/contact.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gl::test {

constexpr double kStep = 0.02;  // one frame, one physics step

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() : world(engine.addSystem(std::make_unique<PhysicsWorld>(engine))) {}

    // A 20 x 1 x 20 ground slab whose top face is at y = 0.
    BoxCollider& ground(int layer = Layers::kGround) {
        SceneObject& o = engine.scene().createObject("Ground");
        o.setTag("Ground");
        o.setLayer(layer);
        o.transform().setPosition({0, -0.5f, 0});
        BoxCollider& box = o.addComponent<BoxCollider>();
        box.setSize({20, 1, 20});
        return box;
    }
    SceneObject& object(const std::string& name, const Vec3& position) {
        SceneObject& o = engine.scene().createObject(name);
        o.transform().setPosition(position);
        return o;
    }
    Rigidbody& ball(const std::string& name, const Vec3& position, float radius = 0.5f) {
        SceneObject& o = object(name, position);
        o.addComponent<SphereCollider>().setRadius(radius);
        return o.addComponent<Rigidbody>();
    }
    void steps(int n) { engine.run(n, kStep); }

    Engine engine;
    PhysicsWorld& world;
};

// Writes every contact callback it receives as "<kind>:<other object's name>".
class ContactLog : public Component {
public:
    void onContactBegin(const Contact& c) override {
        entries.push_back("begin:" + c.otherObject().name());
        lastNormal = c.normal();
    }
    void onContactStay(const Contact& c) override {
        entries.push_back("stay:" + c.otherObject().name());
    }
    void onTriggerEnter(Collider& other) override {
        entries.push_back("enter:" + other.sceneObject().name());
    }
    int count(const std::string& entry) const {
        return int(std::count(entries.begin(), entries.end(), entry));
    }
    std::vector<std::string> entries;
    Vec3 lastNormal{0.0f};
};

}  // namespace gl::test
