#pragma once
// The game's engine (tests/support/game_test_engine.h) for the world's classes, with a content
// folder of the test's own for templates: physics, a navigation mesh baked from a ground box,
// and the registry with the game manager, the level, the legs' controller and the player, built
// in code and stepped by hand.
#include "legs/player_script.h"
#include "legs/steping_input_controller.h"
#include "platform/content/content_library.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "state/game_manager.h"
#include "state/level.h"
#include "state/reference_manager.h"
#include "tests/support/game_test_engine.h"
#include "world/human_script.h"
#include "world/leap_arc.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace game::test {

constexpr double kFrame = 0.02;  // s, one frame and one physics step

class WorldTest : public ::testing::Test {
protected:
    void writeTemplate(const std::string& name, const std::string& json) {
        gameEngine.writeContent("templates/" + name + ".json", json);
    }

    // A 60 x 1 x 60 ground box on the "Ground" layer, its top at y = 0, with the mesh baked
    // from it.
    void ground() {
        gl::SceneObject& g = engine.scene().createObject("Ground");
        g.setTag("Ground");
        g.setLayer(gl::Layers::kGround);
        g.transform().setPosition({0, -0.5f, 0});
        g.addComponent<gl::BoxCollider>().setSize({60, 1, 60});
        std::vector<gl::Vec3> vertices;
        std::vector<int> indices;
        physics.collectStaticTriangles(1u << gl::Layers::kGround, vertices, indices);
        ASSERT_TRUE(nav.bake(vertices, indices));
    }

    // The registry, game manager, level and the legs (controller and player) with the two
    // leg objects at the given points. The level's start runs on the first frame.
    void registry(const gl::Vec3& leftLeg, const gl::Vec3& rightLeg, int levelNumber = 1) {
        gl::Scene& scene = engine.scene();
        refs = &scene.createObject("Registry").addComponent<ReferenceManager>();
        manager = &scene.createObject("GameManager").addComponent<GameManager>();
        refs->gameManager = manager;
        level = &scene.createObject("Level").addComponent<Level>();
        level->myLevelNumber = levelNumber;
        manager->currentLevel = level;
        gl::SceneObject& player = scene.createObject("Player");
        legs = &player.addComponent<StepingInputController>();
        this->player = &player.addComponent<PlayerScript>();
        this->player->totalHealth = 100;
        // Content wires the level's end point; far ahead, so no test reaches it by accident.
        gl::SceneObject& end = scene.createObject("End");
        end.transform().setPosition({0.0f, 0.0f, 1000.0f});
        this->player->EndPosition = &end;
        legs->leftLeg = &scene.createObject("LeftLeg");
        legs->leftLeg->transform().setPosition(leftLeg);
        legs->rightLeg = &scene.createObject("RightLeg");
        legs->rightLeg->transform().setPosition(rightLeg);
        manager->inputController = legs;
        manager->playerScript = this->player;
        engine.step(kFrame);
    }

    // A foot at `at`: a solid jump collider (4 x 1 x 4) named `name`, a top (2 x 0.4 x 2,
    // its upper face 1.4 above `at`) and a landing point just above that face, listed on the
    // player's leg (right when the name says so).
    void foot(const std::string& name, const gl::Vec3& at) {
        gl::Scene& scene = engine.scene();
        gl::SceneObject& jump = scene.createObject(name);
        jump.setTag("FeetJumpTrigger");
        jump.transform().setPosition(at + gl::Vec3(0, 0.5f, 0));
        jump.addComponent<gl::BoxCollider>().setSize({4, 1, 4});
        gl::SceneObject& top = scene.createObject(name + "Top");
        top.setTag("FeetTop");
        top.transform().setPosition(at + gl::Vec3(0, 1.2f, 0));
        top.addComponent<gl::BoxCollider>().setSize({2, 0.4f, 2});
        gl::SceneObject& landing = scene.createObject(name + "Landing");
        landing.transform().setPosition(at + gl::Vec3(0, 1.5f, 0));
        const bool right = name.find("Right") != std::string::npos;
        (right ? player->locationsRight : player->locationsLeft).push_back(&landing);
    }

    // A human as the content builds one: capsule, upright body, agent, launcher and script.
    HumanScript& human(const gl::Vec3& at, const std::function<void(HumanScript&)>& tune = {}) {
        gl::Scene& scene = engine.scene();
        scene.beginBatch();  // the script's creation sees the tuning, as with a template
        gl::SceneObject& h = scene.createObject("Human");
        h.transform().setPosition(at);
        h.setLayer(gl::app::kHumansLayer);
        auto& capsule = h.addComponent<gl::CapsuleCollider>();
        capsule.setRadius(0.4f);
        capsule.setHeight(2.0f);
        capsule.setCenter({0, 1, 0});
        h.addComponent<gl::Rigidbody>().setRotationLocks(true, false, true);
        h.addComponent<gl::NavMeshAgent>();
        auto& leap = h.addComponent<LeapArc>();
        auto& script = h.addComponent<HumanScript>();
        script.leapTool = &leap;
        script.moveSpeedAverage = 3.0f;
        script.damageAmount = 5.0f;
        script.baseScoreOnKill = 10.0f;
        if (tune) tune(script);
        scene.endBatch();
        return script;
    }

    // Steps until `done` holds; the seconds it took, or -1 past `maxSeconds`.
    double runUntil(const std::function<bool()>& done, double maxSeconds) {
        for (double t = 0; t <= maxSeconds; t += kFrame) {
            if (done()) return t;
            engine.step(kFrame);
        }
        return -1;
    }

    GameTestEngine gameEngine;
    gl::Engine& engine = gameEngine.engine();
    gl::PhysicsWorld& physics = *gameEngine.systems().physics;
    gl::NavigationSystem& nav = *gameEngine.systems().navigation;
    gl::ContentLibrary& library = gameEngine.content();
    ReferenceManager* refs = nullptr;
    GameManager* manager = nullptr;
    Level* level = nullptr;
    StepingInputController* legs = nullptr;
    PlayerScript* player = nullptr;
};

}  // namespace game::test
