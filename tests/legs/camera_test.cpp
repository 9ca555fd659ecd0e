// The camera rig: the follow object's glide after a step, the stomp's zoom with slow motion and
// its recovery, and the landing shake, in a real engine with a virtual camera.
#include "legs/cam_zoom_effect.h"
#include "legs/camera_shake.h"
#include "legs/steping_input_controller.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/virtual_camera.h"
#include "tests/support/game_test_engine.h"
#include "ui/tutorial_manager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game::CameraShake;
using game::CamZoomEffect;

// Loop time per frame in seconds. The timing checks below allow one frame of lateness, since a
// change can be seen only after a whole frame has run.
constexpr double kFrame = 0.02;

class CameraRigTest : public ::testing::Test {
protected:
    // Must stay declared above `engine`: members are initialised in order of declaration, and the
    // reference is taken from this object.
    game::test::GameTestEngine gameEngine;
    gl::Engine& engine = gameEngine.engine();
    gl::LogCapture log;
    gl::VirtualCamera* camera = nullptr;

    void SetUp() override {
        camera = &engine.scene().createObject("GameplayCamera").addComponent<gl::VirtualCamera>();
        camera->lens().orthographicSize = 5.0f;
    }

    // Steps single frames until `done` holds (at most `limit` frames); false if it never did.
    template <class Done>
    bool runUntil(Done done, int limit = 2000) {
        // The condition is tested before the step, so one that already holds costs no frame. The
        // default limit of 2000 frames is 40 s of loop time, which bounds a test whose condition
        // never comes true.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            engine.step(kFrame);
        }
        // The last step of the loop has not been checked yet, so a condition met on exactly that
        // frame still counts.
        return done();
    }
};

// ---- the glide after a step ------------------------------------------------------------------

TEST_F(CameraRigTest, GlideKeepsTheFollowObjectsValueOnEveryZeroCoordinate) {
    gl::SceneObject& follow = engine.scene().createObject("Follow");
    auto& legs = engine.scene().createObject("Player").addComponent<game::StepingInputController>();
    legs.cameraFollowObject = follow;
    // The glide takes this long: 0.5 s is 25 frames, so it is unfinished after 20 and finished
    // after 26.
    legs.cooldownTime = 0.5f;
    // One frame lets the new components start before the test calls them.
    engine.run(1, kFrame);
    struct Case {
        gl::Vec3 average, offset, expected;
    };
    // A zero in the average means "keep the follow object's own coordinate", and the offset is
    // added afterwards to all three. From the start at 3, 4, 5, the average 0, 0, 14 with offset
    // 1, 1, 1 gives 3+1, 4+1, 14+1, which is 4, 5, 15.
    for (const Case& c :
         {Case{{0, 0, 14}, {0, 0, 0}, {3, 4, 14}}, Case{{7, 0, 0}, {0, 0, 0}, {7, 4, 5}},
          Case{{0, 0, 14}, {1, 1, 1}, {4, 5, 15}}, Case{{-2, 6, 0}, {0, 0, 0}, {-2, 6, 5}}}) {
        SCOPED_TRACE(testing::Message() << c.average.x << "," << c.average.y << "," << c.average.z);
        // Put back for each case, because the kept coordinates come from where the follow object
        // stands and the case before has moved it.
        follow.transform().setPosition({3.0f, 4.0f, 5.0f});
        int done = 0;
        legs.SetCameraAfterStep(c.average, c.offset, [&done] { ++done; });
        engine.run(20, kFrame);  // 0.4 s: still under way
        EXPECT_EQ(done, 0);
        engine.run(6, kFrame);
        // Exactly one: the callback must neither be lost nor repeat on the frame that runs after
        // the glide's end.
        EXPECT_EQ(done, 1);
        const gl::Vec3 at = follow.transform().position();
        EXPECT_NEAR(at.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(at.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(at.z, c.expected.z, 1e-4f);
    }
}

// ---- stomp zoom and slow motion --------------------------------------------------------------

class CamZoomTest : public CameraRigTest {
protected:
    CamZoomEffect* zoom = nullptr;
    gl::SceneObject* normalTarget = nullptr;
    gl::SceneObject* stompTarget = nullptr;

    void SetUp() override {
        CameraRigTest::SetUp();
        normalTarget = &engine.scene().createObject("NormalFollow");
        stompTarget = &engine.scene().createObject("StompFollow");
        camera->setFollow(normalTarget);
        camera->setLookAt(normalTarget);
        zoom = &engine.scene().createObject("Zoom").addComponent<CamZoomEffect>();
        zoom->virtualcamera = camera;
        zoom->normalFollow = normalTarget;
        zoom->StompFollow = stompTarget;
        // The same size the base set-up gave the lens, so a finished sequence ends where it began,
        // at 5.
        zoom->normalFov = 5.0f;
        zoom->zoomedFov = 3.0f;
        // Acts as a duration in seconds, not as units per second: the lens goes from 5 to 3 within
        // 0.5 s, where a rate of 0.5 would need 4 s.
        zoom->zoomInSpeed = 0.5f;
        zoom->zoomOutSpeed = 0.5f;
        zoom->slowMoLength = 1.0f;
        // Runs after the fields are set, so the effect starts with its camera and targets in
        // place.
        engine.run(1, kFrame);
    }
    float lens() const { return camera->lens().orthographicSize; }
    // Scaled time, which nearly stops during slow motion; intervals measured with it match loop
    // time only while the time scale is 1.
    double gameTime() const { return engine.time().time(); }
};

TEST_F(CamZoomTest, SlowMotionStartsOneSecondAfterTheStompAndClimbsBackInRealTime) {
    const double stompAt = gameTime();
    zoom->OnStomp();
    ASSERT_TRUE(runUntil([&] { return engine.time().timeScale() < 1.0f; }));
    // The scale is 1 up to this frame, so game time still equals loop time and the delay can be
    // read from it.
    EXPECT_NEAR(gameTime() - stompAt, 1.0, kFrame + 1e-6);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.05f);
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime(), 0.01f);

    // A linear climb of one unit per slowMoLength real seconds, cut at 1.
    engine.run(25, kFrame);
    // 25 frames of 0.02 s are 0.5 s of real time, hence 0.05 + 0.5. A climb counted in scaled time
    // would be far lower by now.
    EXPECT_NEAR(engine.time().timeScale(), 0.05f + 0.5f, 1e-4f);
    // Another 0.6 s would bring the scale to 1.15, so this stretch also shows the cut at 1.
    engine.run(30, kFrame);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
}

TEST_F(CamZoomTest, ZoomsInAfterItsDelayThenOutAndReturnsToTheNormalTarget) {
    zoom->slowMoDelay = 1000.0f;  // keep game time at full speed for this sequence
    const double stompAt = gameTime();
    zoom->OnStomp();
    EXPECT_EQ(camera->follow().get(), stompTarget);
    EXPECT_EQ(camera->lookAt().get(), stompTarget);

    engine.run(95, kFrame);  // 1.9 s: the zoom in waits out its delay
    EXPECT_FLOAT_EQ(lens(), 5.0f);
    ASSERT_TRUE(runUntil([&] { return lens() < 5.0f; }));
    // The sequence in game time: the lens starts to move at 2.0 s, reaches 3 at 2.5 s, is still 3
    // near 4.4 s and is back at 5 when the targets change at 5.0 s.
    EXPECT_NEAR(gameTime() - stompAt, 2.0, kFrame + 1e-6);

    ASSERT_TRUE(runUntil([&] { return lens() <= 3.0f; }));
    EXPECT_NEAR(gameTime() - stompAt, 2.5, kFrame + 1e-6);
    engine.run(95, kFrame);  // zoomed in while the zoom out waits
    EXPECT_FLOAT_EQ(lens(), 3.0f);
    EXPECT_EQ(camera->follow().get(), stompTarget);

    // Slow motion is put off in this test and never shortens the physics step, so the test does it
    // by hand; otherwise the check for 0.02 at the end would prove nothing.
    engine.time().setFixedDeltaTime(0.01f);  // as slow motion leaves it
    ASSERT_TRUE(runUntil([&] { return camera->follow().get() == normalTarget; }));
    EXPECT_NEAR(gameTime() - stompAt, 5.0, kFrame + 1e-6);
    EXPECT_FLOAT_EQ(lens(), 5.0f);
    EXPECT_EQ(camera->lookAt().get(), normalTarget);
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime(), 0.02f);
}

// A stomp that cannot zoom still ends its sequence, or the slow motion's physics step would stay
// for the rest of the level.
TEST_F(CamZoomTest, StompThatCannotZoomStillRestoresThePhysicsStepAndLeavesTheLensAlone) {
    struct Case {
        const char* what;
        bool wired;
        float zoomedFov;
        const char* logged;
    };
    // The effect is given no camera, then a size of zero, then NaN, for which every ordered
    // comparison is false, so a plain "not above 0" test written as `<= 0` would let it through.
    for (const Case& c : {Case{"no camera", false, 3.0f, "virtualcamera is not set"},
                          Case{"zero size", true, 0.0f, "must both be finite and above 0"},
                          Case{"NaN size", true, NAN, "must both be finite and above 0"}}) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, since the last two expect the same message and the first one's
        // logging would otherwise hide a silent second.
        log.clear();
        // Step and time scale go back to normal so that a case does not begin inside the slow
        // motion of the one before.
        engine.time().setFixedDeltaTime(0.02f);
        engine.time().setTimeScale(1.0f);
        zoom->virtualcamera = c.wired ? gl::Ref<gl::VirtualCamera>(camera) : nullptr;
        zoom->zoomedFov = c.zoomedFov;
        zoom->OnStomp();
        // Waiting for the drop comes first: the step already is 0.02 at the stomp, so waiting for
        // 0.02 alone would succeed at once without a sequence having run.
        ASSERT_TRUE(runUntil([&] { return engine.time().fixedDeltaTime() < 0.02f; }));
        ASSERT_TRUE(runUntil([&] { return engine.time().fixedDeltaTime() == 0.02f; }));
        EXPECT_FLOAT_EQ(lens(), 5.0f);
        if (c.wired) {
            EXPECT_EQ(camera->follow().get(), normalTarget);
        }
        EXPECT_TRUE(log.contains(c.logged));
    }
}

TEST_F(CameraRigTest, ShowingTutorialStepHoldsTheTimeScaleAtZero) {
    engine.scene().createObject("Tutorial").addComponent<game::TutorialManager>();
    auto& zoom = engine.scene().createObject("Zoom").addComponent<CamZoomEffect>();
    zoom.slowMoLength = 1.0f;
    engine.run(1, kFrame);  // the zoom effect finds the tutorial at its start

    // A static flag that outlives this scene. The checks up to its reset are EXPECTs, which let
    // the test go on after a failure, so the flag does not stay set for later tests.
    game::TutorialManager::isTutorialRunning = true;
    engine.time().setTimeScale(0.0f);
    // 0.6 s of real time, in which the climb would have raised the scale to 0.6 if the tutorial
    // did not hold it.
    engine.run(30, kFrame);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);

    game::TutorialManager::isTutorialRunning = false;
    engine.run(10, kFrame);
    // Ten frames are 0.2 s, so the climb starts from 0 when the step is released and does not make
    // up for the time held.
    EXPECT_NEAR(engine.time().timeScale(), 0.2f, 1e-4f);
}

TEST_F(CamZoomTest, NoSlowMoLengthSnapsBackToFullSpeedAndScalesAboveOneAreCut) {
    zoom->slowMoLength = 0.0f;
    // The climb's rate is one over slowMoLength, which has no finite value at 0; the effect must
    // then reach full speed within a single frame.
    engine.time().setTimeScale(0.05f);
    engine.run(1, kFrame);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);

    zoom->slowMoLength = 1.0f;
    // The cut works downwards too: a scale of 3 comes back to 1 on the next frame.
    engine.time().setTimeScale(3.0f);
    engine.run(1, kFrame);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
}

// ---- landing shake ---------------------------------------------------------------------------

class CameraShakeTest : public CameraRigTest {
protected:
    CameraShake* shake = nullptr;
    void SetUp() override {
        CameraRigTest::SetUp();
        // Differs from the shake's own 2, so the tests can tell that the shake set the frequency
        // and that it was left so afterwards.
        camera->noise().frequencyGain = 1.0f;
        shake = &engine.scene().createObject("Shake").addComponent<CameraShake>();
        shake->VirtualCamera = camera;
        engine.run(1, kFrame);
    }
};

TEST_F(CameraShakeTest, ShakesWithItsGainsForItsDurationThenStillsKeepingTheFrequency) {
    EXPECT_FLOAT_EQ(camera->noise().amplitudeGain, 0.0f);
    shake->ShakeNow();
    // 0.1 s into the shake. The gains of 1.2 and 2 and the 0.3 s length are the component's
    // defaults, as the fixture sets none of them.
    engine.run(5, kFrame);
    EXPECT_FLOAT_EQ(camera->noise().amplitudeGain, 1.2f);
    EXPECT_FLOAT_EQ(camera->noise().frequencyGain, 2.0f);
    engine.run(5, kFrame);  // 0.2 s of 0.3
    EXPECT_FLOAT_EQ(camera->noise().amplitudeGain, 1.2f);

    // 18 frames in all, 0.36 s, is past the 0.3 s duration. ShakeElapsedTime counts down in spite
    // of its name, so 0 means the shake is over.
    engine.run(8, kFrame);
    EXPECT_FLOAT_EQ(camera->noise().amplitudeGain, 0.0f);
    EXPECT_FLOAT_EQ(camera->noise().frequencyGain, 2.0f);
    EXPECT_FLOAT_EQ(shake->ShakeElapsedTime, 0.0f);
}

TEST_F(CameraShakeTest, HoldingSShakes) {
    engine.input().queue({gl::InputEvent::Type::KeyDown, {}, 0, gl::Key::S});
    // 0.4 s is longer than one 0.3 s shake, so the gain can still be up only because the held key
    // keeps starting it again. After the release the same 0.4 s is enough for it to run out.
    engine.run(20, kFrame);  // held all along: the shake never runs out
    EXPECT_FLOAT_EQ(camera->noise().amplitudeGain, 1.2f);
    engine.input().queue({gl::InputEvent::Type::KeyUp, {}, 0, gl::Key::S});
    engine.run(20, kFrame);
    EXPECT_FLOAT_EQ(camera->noise().amplitudeGain, 0.0f);
}

TEST_F(CameraShakeTest, WithoutACameraNothingIsShaken) {
    // This component gets no VirtualCamera, while the fixture's own shake stays idle, so any gain
    // on the camera would have to come from the wrong place.
    auto& lone = engine.scene().createObject("Lone").addComponent<CameraShake>();
    engine.run(1, kFrame);
    lone.ShakeNow();
    engine.run(3, kFrame);
    EXPECT_FLOAT_EQ(camera->noise().amplitudeGain, 0.0f);
    EXPECT_FLOAT_EQ(lone.ShakeElapsedTime, 0.3f);  // the clock waits for a camera
}

}  // namespace
