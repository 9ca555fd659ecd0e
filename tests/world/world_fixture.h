#pragma once
// A real engine for the world's classes: physics, a navigation mesh baked from a ground box,
// the content library over a folder of its own, and the registry with the game manager, the
// level, the legs' controller and the player, built in code and stepped by hand.
#include "core/game_registry.h"
#include "core/game_manager.h"
#include "core/level.h"
#include "core/reference_manager.h"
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
#include "world/human_script.h"
#include "world/leap_arc.h"
#include "world/register_world_types.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace game::test {

constexpr double kFrame = 0.02;  // s, one frame and one physics step

class WorldTest : public ::testing::Test {
protected:
    WorldTest()
        : root_(std::filesystem::temp_directory_path() /
                ("gl_world_" + std::to_string(::getpid()) + "_" + testName())),
          gameRegistry(engine.addSystem(std::make_unique<GameRegistry>())),
          physics(engine.addSystem(std::make_unique<gl::PhysicsWorld>(engine))),
          nav(engine.addSystem(std::make_unique<gl::NavigationSystem>())),
          library(engine.addSystem(std::make_unique<gl::ContentLibrary>(engine, root_))) {
        registerWorldTypes();
        std::filesystem::create_directories(root_ / "templates");
    }
    ~WorldTest() override { std::filesystem::remove_all(root_); }

    static std::string testName() {
        return ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    void writeTemplate(const std::string& name, const std::string& json) {
        std::ofstream(root_ / "templates" / (name + ".json")) << json;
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
        h.setLayer(9);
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

    std::filesystem::path root_;
    gl::Engine engine;
    GameRegistry& gameRegistry;
    gl::PhysicsWorld& physics;
    gl::NavigationSystem& nav;
    gl::ContentLibrary& library;
    ReferenceManager* refs = nullptr;
    GameManager* manager = nullptr;
    Level* level = nullptr;
    StepingInputController* legs = nullptr;
    PlayerScript* player = nullptr;
};

}  // namespace game::test
