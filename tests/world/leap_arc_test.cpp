/*
 * Checks ballistic launches at two levels. The first two tests call arcVelocity on bare points
 * with gravity passed in; the fixture tests put a LeapArc beside a Rigidbody and call Leap, which
 * sets a body's velocity. One flight is stepped through the physics, while the others read the
 * velocity straight after Leap, before a step can change it.
 */
#include "world_fixture.h"

#include "platform/core/log.h"
#include "platform/physics/primitive_colliders.h"

#include <cmath>

namespace game::test {
namespace {

constexpr float kG = 9.81f;

TEST(LeapArcVelocity, HeadsForTheTargetWithTheArcsSpeeds) {
    struct Case {
        const char* name;
        gl::Vec3 target;
        gl::Vec3 expected;
    };
    // On level ground the launch speed is sqrt(g * d / sin(2 * angle)). At 45 degrees the sine is
    // 1, so 10 away needs sqrt(98.1) ≈ 9.905, and cos 45 = sin 45 splits that into equal parts
    // across and up.
    const float v45 = std::sqrt(kG * 10.0f) * std::cos(45.0f * gl::kDegToRad);  // ≈ 7.004
    const Case cases[] = {
        {"+x", {10, 0, 0}, {v45, v45, 0}},         {"-x", {-10, 0, 0}, {-v45, v45, 0}},
        {"+z", {0, 0, 10}, {0, v45, v45}},         {"-z", {0, 0, -10}, {0, v45, -v45}},
        {"straight below", {0, -5, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const gl::Vec3 v = arcVelocity({0, 0, 0}, c.target, 45.0f, kG);
        EXPECT_NEAR(v.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(v.z, c.expected.z, 1e-3f);
    }
    EXPECT_NEAR(v45, 7.004f, 1e-3f);
}

// The line to (10, 10) rises at 45 degrees, so a 30 degree launch starts below it and gravity only
// bends it further down. On the spot, both distances are zero.
TEST(LeapArcVelocity, HasNoFiniteSolutionAboveTheAnglesReachOrOnTheSpot) {
    EXPECT_FALSE(gl::isFinite(arcVelocity({0, 0, 0}, {10, 10, 0}, 30.0f, kG)));
    EXPECT_FALSE(gl::isFinite(arcVelocity({1, 2, 3}, {1, 2, 3}, 45.0f, kG)));
}

class LeapArcFlight : public WorldTest {
protected:
    // A free ball with a launcher, well above anything it could hit.
    gl::Rigidbody& ball(const gl::Vec3& at) {
        gl::SceneObject& o = engine.scene().createObject("Ball");
        o.transform().setPosition(at);
        o.addComponent<gl::SphereCollider>().setRadius(0.1f);
        return o.addComponent<gl::Rigidbody>();
    }
};

TEST_F(LeapArcFlight, AFortyFiveDegreeLeapComesDownOnItsTarget) {
    gl::Rigidbody& body = ball({0, 50, 0});
    LeapArc& arc = body.sceneObject().addComponent<LeapArc>();
    arc.Leap({10, 50, 0}, 45.0f);
    EXPECT_FLOAT_EQ(arc.initialAngle, 45.0f);

    // Fly until the ball is back at its launch height, falling.
    gl::Vec3 previous = body.transform().position();
    // The flight lasts about 2 * 7.004 / 9.81 ≈ 1.43 s, or 72 frames; 200 frames bound the loop so
    // that a ball that never falls reaches FAIL.
    for (int frame = 0; frame < 200; ++frame) {
        engine.step(kFrame);
        const gl::Vec3 now = body.transform().position();
        if (now.y < 50.0f && now.y < previous.y) {
            // Interpolates the crossing of y = 50 between two frames: from 50.04 to 49.90, t is
            // 0.04 / 0.14 ≈ 0.29. Without it the landing could be off by a frame's travel, about
            // 0.14.
            const float t = (previous.y - 50.0f) / (previous.y - now.y);
            const float landedX = previous.x + (now.x - previous.x) * t;
            EXPECT_NEAR(landedX, 10.0f, 0.2f);
            EXPECT_NEAR(now.z, 0.0f, 1e-3f);
            return;
        }
        previous = now;
    }
    FAIL() << "the ball never came down";
}

TEST_F(LeapArcFlight, EffectivenessScalesAndTheFallbackCoversAnUnreachableTarget) {
    gl::Rigidbody& body = ball({0, 50, 0});
    LeapArc& arc = body.sceneObject().addComponent<LeapArc>();
    arc.effectivenessPercentage = 0.5f;
    arc.Leap({10, 50, 0}, 45.0f);
    EXPECT_NEAR(body.velocity().x, 3.502f, 1e-3f);
    EXPECT_NEAR(body.velocity().y, 3.502f, 1e-3f);

    arc.Leap({10, 60, 0}, 30.0f);  // 10 up at 30 degrees: out of reach
    // The fallback replaces the 3.502 left by the first leap instead of adding to it.
    EXPECT_NEAR(glm::distance(body.velocity(), gl::Vec3(5, 1, -5)), 0.0f, 1e-5f);
}

TEST_F(LeapArcFlight, TheOtherBodyVariantLaunchesOnlyAReachableTarget) {
    gl::Rigidbody& launcherBody = ball({0, 50, 0});
    LeapArc& arc = launcherBody.sceneObject().addComponent<LeapArc>();
    gl::Rigidbody& thrown = ball({0, 50, 0});
    arc.effectivenessPercentage = 0.5f;  // not applied to the other body

    gl::LogCapture log;
    arc.Leap({10, 60, 0}, 30.0f, &thrown);
    EXPECT_EQ(thrown.velocity(), gl::Vec3(0.0f)) << "no arc: the ball is not launched";
    // Must come before the next Leap, whose success writes this line to the same capture.
    EXPECT_FALSE(log.contains("Leap vel formulated"));

    arc.Leap({-10, 50, 0}, 45.0f, &thrown);
    EXPECT_NEAR(thrown.velocity().x, -7.004f, 1e-3f);
    EXPECT_NEAR(thrown.velocity().y, 7.004f, 1e-3f);
    EXPECT_EQ(launcherBody.velocity(), gl::Vec3(0.0f));
    EXPECT_TRUE(log.contains("Leap vel formulated"));
}

}  // namespace
}  // namespace game::test
