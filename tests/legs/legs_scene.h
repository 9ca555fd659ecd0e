/*
 * Builds a walkable level in the fixture's constructor and wires the components to each other by
 * hand, so a derived fixture can add points and settings in its own constructor once the first
 * frame has run. A test queues a tap, then steps the engine through frames() or one of its
 * wrappers; no time passes otherwise. The timings set on the input controller and the length of
 * finishStep() belong together.
 */
#pragma once
// A small level for the legs' tests on the game's engine (tests/support/game_test_engine.h): the
// registry with its managers, a ground box on "Ground", a camera looking straight down, the four
// leg objects and one turn ahead along +Z. Taps are queued as screen points of world positions
// and the engine is stepped by hand.
#include "legs/rotation_poin_manager.h"
#include "legs/rotation_point.h"
#include "legs/shader_property_interface.h"
#include "legs/steping_input_controller.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/layers.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/ui/ui_system.h"
#include "state/game_manager.h"
#include "state/level.h"
#include "state/reference_manager.h"
#include "tests/support/game_test_engine.h"

#include <gtest/gtest.h>

#include <string>

namespace game::testing {

class LegsScene : public ::testing::Test {
protected:
    // Fixed step in seconds. Frame counts in the tests follow from it: 0.5 s is 25 frames.
    static constexpr double kFrame = 0.02;

    LegsScene() {
        engine.setInputSource(&taps);
        gl::Scene& scene = engine.scene();

        gl::SceneObject& managers = scene.createObject("Managers");
        registry = &managers.addComponent<ReferenceManager>();
        game = &managers.addComponent<GameManager>();
        level = &managers.addComponent<Level>();
        registry->gameManager = game;

        gl::SceneObject& groundObject = scene.createObject("Ground");
        groundObject.setTag("Ground");
        groundObject.setLayer(gl::Layers::kGround);
        // A box one unit high with its centre at -0.5 has its top face at y 0, the height the legs
        // are created at.
        groundObject.transform().setPosition({0, -0.5f, 0});
        groundObject.addComponent<gl::BoxCollider>().setSize({400, 1, 400});

        gl::SceneObject& camObject = scene.createObject("Camera");
        camObject.transform().setPosition({0, 40, 0});
        camObject.transform().setLocalEulerAngles({90, 0, 0});  // looks straight down
        cam = &camObject.addComponent<gl::Camera>();

        gl::SceneObject& player = scene.createObject("Player");
        // The legs of a side start at the same place, so a test can expect both to end on one
        // target.
        leftLeg = &leg("LeftLeg", -1), leftLeg1 = &leg("LeftLeg1", -1);
        rightLeg = &leg("RightLeg", 1), rightLeg1 = &leg("RightLeg1", 1);
        follow = &scene.createObject("Follow");

        gl::SceneObject& pathObject = scene.createObject("Path");
        path = &pathObject.addComponent<RotationPoinManager>();
        path->leftLeg = leftLeg, path->leftLeg2 = leftLeg1;
        path->rightLeg = rightLeg, path->rightLeg2 = rightLeg1;
        // Needs `path` set above, because point() stores it in the new point and appends to its
        // list.
        turn = &point("Turn", Axis::Z, true, {0, 0, 50});
        registry->rpManager = path;

        leftMaterial = gl::makeMaterial(), rightMaterial = gl::makeMaterial();
        shaders = &player.addComponent<ShaderPropertyInterface>();
        // Both materials get the same name pairs, in the order left, right.
        for (const gl::MaterialPtr& m : {leftMaterial, rightMaterial})
            shaders->shadersAndProperties.push_back(
                {"", {{"highlight", "_Next"}, {"flash", "_Flash"}}, m});

        legs = &player.addComponent<StepingInputController>();
        legs->leftLeg = leftLeg, legs->leftLeg1 = leftLeg1;
        legs->rightLeg = rightLeg, legs->rightLeg1 = rightLeg1;
        legs->myCam = cam;
        legs->cameraFollowObject = follow;
        legs->shaderInterface = shaders;
        // One bit for each layer; the shifts bind tighter than the `|`, so no brackets are needed.
        legs->layerMask = 1u << gl::Layers::kGround | 1u << gl::Layers::kDefault;
        legs->upPosition = 2;
        // Lift, move and cooldown add up to 0.6 s. finishStep() repeats these numbers as literals,
        // so a change here has to be made there too.
        legs->timeToGoUp = 0.1f;
        legs->timeToReachTarget = 0.2f;
        legs->cooldownTime = 0.3f;
        game->inputController = legs;
        // Comes last so that the components meet their first frame with the references above
        // filled in. What a derived constructor adds is created after this frame.
        frames(1);  // starts
    }

    gl::SceneObject& leg(const std::string& name, float x) {
        gl::SceneObject& o = engine.scene().createObject(name);
        o.transform().setPosition({x, 0, 0});
        return o;
    }
    // Appends to the path, so the order of the calls is the order in which the points are walked.
    // `at` places the point, while `axis` and `positive` give the direction in which it is passed.
    RotationPoint& point(const std::string& name, Axis axis, bool positive, gl::Vec3 at) {
        gl::SceneObject& o = engine.scene().createObject(name);
        o.transform().setPosition(at);
        RotationPoint& p = o.addComponent<RotationPoint>();
        p.AxisToCheck = axis;
        p.isPositive = positive;
        p.rpManager = path;
        path->points.push_back(p);
        return p;
    }
    // Press on the next frame and release on the one after, at the screen point of `world`.
    void tapAt(gl::Vec3 world) {
        // Projects with the camera's pose at the time of the call, so a camera moved afterwards
        // would put the tap on another world point.
        const gl::Vec3 screen = cam->worldToScreenPoint(world);
        taps.tap(engine.time().frameCount(), {screen.x, screen.y});
    }
    void frames(int n) { engine.run(n, kFrame); }
    // Rounds to the nearest whole frame, because a plain cast would drop a frame whenever the
    // division lands just under an integer. 0.24 s gives 12 frames.
    void seconds(double s) { frames(int(s / kFrame + 0.5)); }
    // Runs a whole step: lift, move and cooldown, with a few frames to spare.
    void finishStep() { seconds(0.1 + 0.2 + 0.3 + 0.1); }

    // Declared first, since the initialisers of `engine`, `physics` and `ui` read it and members
    // are initialised in the order of declaration.
    game::test::GameTestEngine gameEngine;
    gl::Engine& engine = gameEngine.engine();
    gl::ScriptedInput taps;
    gl::PhysicsWorld* physics = gameEngine.systems().physics;
    gl::UiSystem* ui = gameEngine.systems().ui;
    ReferenceManager* registry = nullptr;
    GameManager* game = nullptr;
    Level* level = nullptr;
    gl::Camera* cam = nullptr;
    gl::SceneObject *leftLeg = nullptr, *leftLeg1 = nullptr;
    gl::SceneObject *rightLeg = nullptr, *rightLeg1 = nullptr;
    gl::SceneObject* follow = nullptr;
    RotationPoinManager* path = nullptr;
    RotationPoint* turn = nullptr;
    gl::MaterialPtr leftMaterial, rightMaterial;
    ShaderPropertyInterface* shaders = nullptr;
    StepingInputController* legs = nullptr;
};

}  // namespace game::testing
