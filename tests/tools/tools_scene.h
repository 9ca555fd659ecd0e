#pragma once
// A scene for the dragging tools' tests on the game's engine (tests/support/game_test_engine.h):
// a main camera, input scripted by frame, and helpers that turn world points into the screen
// points a finger or the pointer would use.
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "tests/support/game_test_engine.h"

#include <gtest/gtest.h>

#include <string>

namespace game::test {

class ToolsScene : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    ToolsScene() {
        engine.setInputSource(&script);
        gl::SceneObject& camObject = engine.scene().createObject("Main Camera");
        camObject.setTag("MainCamera");
        camObject.transform().setPosition({0, 0, -10});  // looks along +z
        cam = &camObject.addComponent<gl::Camera>();
    }

    // A box of `size` at `at`, tagged `tag`, with a collider that rays hit.
    gl::SceneObject& box(const std::string& name, gl::Vec3 at, const std::string& tag,
                         gl::Vec3 size = {1, 1, 1}) {
        gl::SceneObject& o = engine.scene().createObject(name);
        o.setTag(tag);
        o.transform().setPosition(at);
        o.addComponent<gl::BoxCollider>().setSize(size);
        return o;
    }

    gl::Vec2 screenOf(gl::Vec3 world) const {
        const gl::Vec3 s = cam->worldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The depth of `world` in front of the camera, along its view.
    float depthOf(gl::Vec3 world) const { return cam->worldToScreenPoint(world).z; }

    // Events for the next frame run.
    uint64_t next() const { return engine.time().frameCount(); }
    void event(gl::InputEvent::Type type, gl::Vec2 at, int finger = 0) {
        gl::InputEvent e{type};
        e.position = at;
        e.finger = finger;
        script.at(next(), e);
    }
    void frames(int n) { engine.run(n, kFrame); }
    // One frame with one event in it.
    void frameWith(gl::InputEvent::Type type, gl::Vec2 at, int finger = 0) {
        event(type, at, finger);
        frames(1);
    }

    GameTestEngine gameEngine;
    gl::Engine& engine = gameEngine.engine();
    gl::ScriptedInput script;
    gl::Camera* cam = nullptr;
};

inline void expectNear(const gl::Vec3& actual, const gl::Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void expectNear(const gl::Vec2& actual, const gl::Vec2& expected, float tolerance = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace game::test
