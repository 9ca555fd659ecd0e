// The virtual camera driving the main camera after late updates (headless render system).
#include "platform/render/virtual_camera.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/smooth_noise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace gl {
namespace {

// Compares axis by axis, so a failure names the axis. A tolerance of 0 demands exact equality,
// which the stillness tests use.
void expectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Moves its object along +z at a fixed speed, in update.
class Mover : public Component {
public:
    float speed = 2.0f;
    void update() override { transform().translate({0, 0, speed * time().deltaTime()}); }
};

// Sets up one main camera, one moving target and one virtual camera that follows it from 10 above
// and 10 behind. The raw pointers refer to things owned by the engine's scene, so they are valid
// only while those objects live. No look-at target or damping is set; tests that need them add
// them.
class VirtualCameraTest : public ::testing::Test {
protected:
    VirtualCameraTest() {
        engine.addSystem(std::make_unique<RenderSystem>(engine));
        SceneObject& camObject = engine.scene().createObject("Main Camera");
        // The camera is tagged as the main one, since that is the camera the virtual one is
        // expected to drive.
        camObject.setTag("MainCamera");
        camera = &camObject.addComponent<Camera>();
        camera->setOrthographic(true);
        target = &engine.scene().createObject("Target");
        mover = &target->addComponent<Mover>();
        vcam = &engine.scene().createObject("Virtual").addComponent<VirtualCamera>();
        vcam->setFollow(target);
        vcam->setFollowOffset({0, 10, -10});
    }
    Engine engine;
    Camera* camera = nullptr;
    SceneObject* target = nullptr;
    Mover* mover = nullptr;
    VirtualCamera* vcam = nullptr;
};

TEST_F(VirtualCameraTest, FollowsAMovingTargetAndLooksAtIt) {
    vcam->setLookAt(target);
    vcam->lens().orthographicSize = 9.0f;
    // Thirty frames of 0.1 s at 2 units a second carry the target to z = 6.
    engine.run(30, 0.1);
    const Vec3 t = target->transform().position();
    EXPECT_NEAR(t.z, 6.0f, 1e-3f);
    // The target moves in update, so an exact match with its current position shows the camera was
    // placed after that move; placed before it, the camera would trail by one frame, 0.2 units.
    expectNear(camera->transform().position(), t + Vec3(0, 10, -10));
    // From an offset of (0, 10, -10) the way back to the target is (0, -10, 10), which normalises
    // to the same direction as (0, -1, 1).
    expectNear(camera->transform().forward(), glm::normalize(Vec3(0, -1, 1)));
    EXPECT_EQ(camera->orthographicSize(), 9.0f);
    // The target sits in the middle of the view.
    const Vec3 s = camera->worldToScreenPoint(t);
    // The middle of a 540 x 960 screen, the size expected when no window has set another.
    EXPECT_NEAR(s.x, 270.0f, 0.01f);
    EXPECT_NEAR(s.y, 480.0f, 0.01f);
}

TEST_F(VirtualCameraTest, LensKeepsItsLastGoodValues) {
    LogCapture log;
    vcam->setOrthographicSize(8.0f);
    vcam->setFieldOfView(40.0f);
    // Zero, negative, NaN and infinite sizes are each refused, and so are angles at either end of
    // 0 to 180 degrees. A refused value leaves the earlier one in place.
    for (float bad : {0.0f, -1.0f, std::nanf(""), INFINITY}) vcam->setOrthographicSize(bad);
    for (float bad : {0.0f, 180.0f, std::nanf("")}) vcam->setFieldOfView(bad);
    EXPECT_FLOAT_EQ(vcam->orthographicSize(), 8.0f);
    EXPECT_FLOAT_EQ(vcam->fieldOfView(), 40.0f);
    // Four bad sizes and three bad angles, one log line for each; the two good values log nothing.
    EXPECT_EQ(log.lines().size(), 7u);
}

TEST_F(VirtualCameraTest, DampingLagsThenSettles) {
    vcam->setDamping(0.5f);
    engine.step(0.1);  // the first frame places the camera on its target
    expectNear(camera->transform().position(), target->transform().position() + Vec3(0, 10, -10));
    engine.run(5, 0.1);
    // Adding 10 cancels the follow offset on z, so what remains is purely how far the camera
    // trails. In these five frames the target moves 1 unit, and the camera must be more than 0.3
    // behind.
    const float lag = target->transform().position().z - (camera->transform().position().z + 10);
    EXPECT_GT(lag, 0.3f);
    // A moving target would keep the damped camera trailing for good, so it has to stop before the
    // camera can settle. Six seconds is twelve times the damping value, enough to come within
    // 1e-3.
    mover->speed = 0.0f;
    engine.run(60, 0.1);
    expectNear(camera->transform().position(), target->transform().position() + Vec3(0, 10, -10),
               1e-3f);
}

TEST_F(VirtualCameraTest, TargetsChangeAtRunTimeAndADestroyedOneIsLetGo) {
    SceneObject& other = engine.scene().createObject("Other");
    other.transform().setPosition({50, 0, 0});
    engine.step(0.1);
    // Without damping the switch to a new target completes in a single frame, however far away it
    // is.
    vcam->setFollow(&other);
    engine.step(0.1);
    expectNear(camera->transform().position(), Vec3(50, 10, -10));
    // The virtual camera still points at this object when it is destroyed. Two frames follow, so
    // at least one runs entirely after the object has gone.
    engine.scene().destroy(other);
    engine.step(0.1);
    engine.step(0.1);  // no target: the virtual camera holds its own place
    expectNear(camera->transform().position(), Vec3(50, 10, -10));
}

TEST_F(VirtualCameraTest, HighestPriorityActiveOneDrives) {
    VirtualCamera& close = engine.scene().createObject("Close").addComponent<VirtualCamera>();
    close.setFollow(target);
    close.setFollowOffset({0, 2, -2});
    // The fixture's virtual camera keeps its default priority, which 20 must exceed for this one
    // to win.
    close.setPriority(20);
    engine.step(0.1);
    expectNear(camera->transform().position(), target->transform().position() + Vec3(0, 2, -2));
    // An inactive virtual camera drops out of the choice whatever its priority, so the next frame
    // returns to the fixture's one.
    close.sceneObject().setActive(false);
    engine.step(0.1);
    expectNear(camera->transform().position(), target->transform().position() + Vec3(0, 10, -10));
}

TEST_F(VirtualCameraTest, ZeroAmplitudeGainKeepsTheCameraStill) {
    // With the target standing still, any movement of the camera could only come from the noise.
    mover->speed = 0.0f;
    vcam->noise().amplitudeGain = 0.0f;
    // The frequency gain stays high to show that amplitude alone decides whether the camera
    // shakes.
    vcam->noise().frequencyGain = 5.0f;
    engine.step(0.1);
    const Vec3 p = camera->transform().position();
    const Quat q = camera->transform().rotation();
    for (int i = 0; i < 20; ++i) {
        engine.step(0.05);
        expectNear(camera->transform().position(), p, 0.0f);
        EXPECT_EQ(camera->transform().rotation(), q);
    }
}

TEST_F(VirtualCameraTest, ShakeMovesTheCameraSmoothlyAroundItsRestPose) {
    mover->speed = 0.0f;
    vcam->noise().amplitudeGain = 1.2f;
    vcam->noise().frequencyGain = 2.0f;
    engine.step(0.1);
    // The rest position is the pose before noise is added; offsets are measured from it because
    // the camera's own position already includes the shake.
    const Vec3 rest = vcam->restPosition();
    float largest = 0.0f, largestStep = 0.0f;
    Vec3 previous = camera->transform().position();
    for (int i = 0; i < 60; ++i) {
        engine.step(1.0 / 60.0);
        const Vec3 p = camera->transform().position();
        // Bounded below at about 1.2 x 0.1 x 1.73 x 1.5 = 0.31: the gain times the profile, along
        // the diagonal of three axes, with half as much again to spare.
        largest = std::max(largest, glm::length(p - rest));
        largestStep = std::max(largestStep, glm::length(p - previous));
        previous = p;
    }
    EXPECT_GT(largest, 0.01f);
    // Within the profile (0.1 a unit of gain on each axis) and without jumps.
    EXPECT_LT(largest, 1.2f * 0.1f * std::sqrt(3.0f) * 1.5f);
    // A jump would make one frame's step comparable to the whole range of the shake, so a step
    // must stay under half the largest offset.
    EXPECT_LT(largestStep, largest * 0.5f);
    // The shake must not leak into the rest position, or the camera would drift away over time.
    expectNear(vcam->restPosition(), rest, 0.0f);

    vcam->noise().amplitudeGain = 0.0f;  // back to still at once
    engine.step(1.0 / 60.0);
    expectNear(camera->transform().position(), rest, 1e-6f);
}

TEST(SmoothNoise, IsContinuousBoundedAndZeroOnTheLattice) {
    float previous = smoothNoise(0.0f, 3);
    EXPECT_EQ(previous, 0.0f);
    bool varied = false;
    // Samples run from 0.001 to 4 in steps of 0.001, crossing several lattice points, where a
    // break between neighbouring cells would show up as a jump above 0.02.
    for (int i = 1; i <= 4000; ++i) {
        const float x = float(i) * 0.001f;
        const float v = smoothNoise(x, 3);
        EXPECT_LE(std::abs(v), 1.01f);
        EXPECT_LT(std::abs(v - previous), 0.02f);
        // Without this check a function that returned 0 everywhere would pass the bounds and
        // continuity tests.
        varied = varied || std::abs(v) > 0.1f;
        previous = v;
    }
    EXPECT_TRUE(varied);
    EXPECT_NEAR(smoothNoise(2.0f, 3), 0.0f, 1e-6f);
    // The second argument selects a different curve, so two channels do not move in step.
    EXPECT_NE(smoothNoise(0.5f, 1), smoothNoise(0.5f, 2));
}

// A shake with a huge frequency gain drives the phase far out, where its lattice index would
// not fit an int; from 2^23 on every float is a lattice point, so the noise there is 0.
TEST(SmoothNoise, AFarOrNonFinitePhaseGivesZero) {
    const float inf = std::numeric_limits<float>::infinity();
    // 8388608 is 2^23. The larger finite values lie beyond the range of an int, where converting
    // them would be undefined behaviour in C++, as it would be for infinity and NaN.
    for (const float x : {8388608.0f, -8388608.0f, 2.5e9f, -2.5e9f, 3e38f, -3e38f, inf, -inf,
                          std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(smoothNoise(x, 0), 0.0f) << x;
    // Floats just under 2^23 are 0.5 apart, so this is the last one that falls between two lattice
    // points.
    EXPECT_TRUE(std::isfinite(smoothNoise(8388607.5f, 0))) << "just below it, noise as before";
}

}  // namespace
}  // namespace gl
