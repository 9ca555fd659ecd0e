/*
 * Checks sampled animation from single tracks up to poses in a running scene. Tracks are compared
 * with values worked out by hand, and whole clips with what their own curves give at the same
 * time. The scene tests attach a controller, advance the engine in fixed steps and read the child
 * transforms that the curve paths name. They also cover shared clips, a stopped time scale and
 * cross-fades.
 */
#include "tests/platform/anim/anim_fixture.h"

#include <gtest/gtest.h>

namespace gl {
namespace {

using test::AnimFixture;

// The path names the child to move, relative to the animator's object, with a slash between
// levels.
TransformCurve curve(std::string path, AnimatedProperty property, std::vector<Vec3Key> keys,
                     Interpolation interpolation = Interpolation::Linear) {
    return {std::move(path), property, {std::move(keys), interpolation}};
}

void expectNear(const Vec3& actual, const Vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

// Linear at 0.25 gives a quarter of 4, which is 1. Smooth eases with 3t² - 2t³, so at 0.25 the
// share is 0.1875 - 0.03125 = 0.15625. Times before the first key or after the last hold that
// key's value.
TEST(KeyframeTrack, SamplesBetweenAndBeyondItsKeys) {
    const std::vector<Vec3Key> keys = {{0.0f, Vec3(0)}, {1.0f, Vec3(4, 0, 0)}, {2.0f, Vec3(0)}};
    struct Case {
        Interpolation interpolation;
        float time;
        float x;
    };
    for (const Case c :
         {Case{Interpolation::Linear, 0.25f, 1.0f}, Case{Interpolation::Linear, 1.5f, 2.0f},
          Case{Interpolation::Linear, -1.0f, 0.0f}, Case{Interpolation::Linear, 9.0f, 0.0f},
          // Smooth: flat at the ends and at the peak, so eased on both sides.
          Case{Interpolation::Smooth, 0.25f, 4.0f * 0.15625f},
          Case{Interpolation::Smooth, 0.5f, 2.0f}, Case{Interpolation::Smooth, 1.0f, 4.0f}}) {
        const KeyframeTrack track{keys, c.interpolation};
        EXPECT_NEAR(track.sample(c.time).x, c.x, 1e-5) << "t " << c.time;
    }
}

// The slow rise from 1 to 1.1 sits between two steep ones, where a curve carrying its slope
// through the keys would bulge past 1.1 and have to come back. Such a return shows up here as a
// falling value.
TEST(KeyframeTrack, SmoothCurveNeverOvershootsItsKeys) {
    const KeyframeTrack track{
        {{0.0f, Vec3(0)}, {0.2f, Vec3(1)}, {1.0f, Vec3(1.1f)}, {1.1f, Vec3(5)}},
        Interpolation::Smooth};
    float previous = -1.0f;
    for (float t = 0.0f; t <= 1.1f; t += 0.01f) {
        const float x = track.sample(t).x;
        EXPECT_GE(x, previous - 1e-6f) << "t " << t;  // keys rise, so must the curve
        previous = x;
    }
}

TEST(AnimationCurves, KeyframedChildIsWhereTheClipSaysMidway) {
    AnimFixture f;
    SceneObject& body = f.engine.scene().createObject("Body", &f.object);
    SceneObject& foot = f.engine.scene().createObject("Foot", &body);
    body.transform().setLocalScale(Vec3(3.0f));  // not animated: left alone
    f.animator->setController(test::single(
        test::clip("walk", 1.0f, true, {},
                   {curve("Body/Foot", AnimatedProperty::LocalPosition,
                          {{0.0f, Vec3(0, 0, 0)}, {1.0f, Vec3(2, 4, -6)}}),
                    curve("Body/Foot", AnimatedProperty::LocalEulerAngles,
                          {{0.0f, Vec3(0, 0, 0)}, {1.0f, Vec3(0, 90, 0)}}),
                    curve("Body", AnimatedProperty::LocalPosition,
                          {{0.0f, Vec3(0)}, {1.0f, Vec3(0, 10, 0)}}, Interpolation::Smooth)})));
    // Four steps of 0.125 s reach 0.5 s, the middle of the clip. Linear and smooth curves both
    // stand at half their range there.
    f.engine.run(4, 0.125);
    expectNear(foot.transform().localPosition(), Vec3(1, 2, -3), "foot position");
    expectNear(foot.transform().localEulerAngles(), Vec3(0, 45, 0), "foot rotation");
    expectNear(body.transform().localPosition(), Vec3(0, 5, 0), "body position (smooth)");
    expectNear(body.transform().localScale(), Vec3(3.0f), "body scale");
}

TEST(AnimationCurves, ACrowdOnOneClipGetsEachItsOwnPhasesPose) {
    // Six walkers on one shared clip, started a frame apart (more phases than the clip keeps
    // samples of), and two in step: each must stand where its own phase puts it.
    Engine engine;
    const AnimationClipPtr walk = test::clip(
        "walk", 1.0f, true, {},
        {curve("Leg", AnimatedProperty::LocalEulerAngles,
               {{0.0f, Vec3(0)}, {0.5f, Vec3(40, 0, 0)}, {1.0f, Vec3(0)}}, Interpolation::Smooth),
         curve("Leg", AnimatedProperty::LocalPosition, {{0.0f, Vec3(0)}, {1.0f, Vec3(0, 1, 0)}})});
    // Keeps the engine time at which the walker got its controller, from which its phase is worked
    // out later.
    struct Walker {
        SceneObject* leg;
        double started;
    };
    std::vector<Walker> walkers;
    auto addWalker = [&] {
        SceneObject& o = engine.scene().createObject("walker");
        SceneObject& leg = engine.scene().createObject("Leg", &o);
        o.addComponent<Animator>().setController(test::single(walk));
        walkers.push_back({&leg, engine.time().time()});
    };
    // No time passes before the loop adds its first walker, so these two share a start time and a
    // phase.
    addWalker();  // in step with the next one
    for (int i = 0; i < 6; ++i) {
        addWalker();
        engine.run(1, 0.05);
    }
    // The clock ends at 0.45 s, so the phases run from 0.45 for the first pair down to 0.20 for
    // the last walker.
    engine.run(3, 0.05);
    const double now = engine.time().time();
    for (const Walker& w : walkers) {
        const float t = walk->localTime(now - w.started);
        const Vec3 degrees = walk->curves[0].track.sample(t);
        const Quat expected = quatFromEuler(degrees);
        const Quat actual = w.leg->transform().localRotation();
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped.
        EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-6f) << "started " << w.started;
        expectNear(w.leg->transform().localPosition(), walk->curves[1].track.sample(t), "height");
    }
}

TEST(AnimationClip, KeptSamplesAreWhatSamplingGivesEvenWhenPhasesClash) {
    // Far more phases than the clip keeps, asked for in two orders: every answer, kept or
    // fresh, must be the curves' own value at that time.
    const AnimationClipPtr clip = test::clip(
        "swing", 1.0f, true, {},
        {curve("Arm", AnimatedProperty::LocalEulerAngles,
               {{0.0f, Vec3(0)}, {0.5f, Vec3(60, 10, 0)}, {1.0f, Vec3(0)}}, Interpolation::Smooth),
         curve("Arm", AnimatedProperty::LocalScale, {{0.0f, Vec3(1)}, {1.0f, Vec3(2)}})});
    std::vector<float> times;
    // Four times two to the power of the slot bits, so several times have to compete for a slot.
    const int phases = 4 << AnimationClip::kKeptSampleSlotBits;
    for (int i = 0; i < phases; ++i) times.push_back(float(i) / float(phases));
    // The second pass asks for every time once more in another order: 37 is odd and the number of
    // times is a power of two, so the stride visits each exactly once.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t k = 0; k < times.size(); ++k) {
            // The first pass walks the times in order, the second strides across them.
            const float t = times[pass == 0 ? k : (k * 37) % times.size()];
            const AnimationClip::Sample& s = clip->sampleAt(t);
            // One value per curve, in the order of the clip's curves.
            ASSERT_EQ(s.values.size(), 2u);
            const Vec3 degrees = clip->curves[0].track.sample(t);
            // Compared exactly, because a kept sample must equal a fresh one and a near match
            // could hide a neighbouring phase's sample.
            EXPECT_EQ(s.values[0], degrees) << "t " << t;
            EXPECT_EQ(s.rotations[0], quatFromEuler(degrees)) << "t " << t;
            EXPECT_EQ(s.values[1], clip->curves[1].track.sample(t)) << "t " << t;
        }
    }
}

// The pose stops at 0.25 after two steps. Had the ten further steps counted, the clock would be at
// 1.5 s and the loop at 0.5, so the two outcomes cannot be confused.
TEST(AnimationCurves, TimeScaleZeroFreezesThePose) {
    AnimFixture f;
    SceneObject& arm = f.engine.scene().createObject("Arm", &f.object);
    f.animator->setController(
        test::single(test::clip("swing", 1.0f, true, {},
                                {curve("Arm", AnimatedProperty::LocalPosition,
                                       {{0.0f, Vec3(0)}, {1.0f, Vec3(1, 0, 0)}})})));
    f.engine.run(2, 0.125);
    f.engine.time().setTimeScale(0.0f);
    f.engine.run(10, 0.125);
    EXPECT_NEAR(arm.transform().localPosition().x, 0.25f, 1e-5);
    EXPECT_NEAR(f.animator->normalizedTime(), 0.25f, 1e-5);
}

TEST(AnimationCurves, CrossFadeBlendsFromTheOldPoseToTheNew) {
    AnimFixture f;
    SceneObject& hand = f.engine.scene().createObject("Hand", &f.object);
    hand.transform().setLocalScale(Vec3(2.0f));
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Raise", ParameterType::Trigger}};
    // Both clips hold constant values, so the blended pose depends on the fade's progress and not
    // on either clip's phase. Low has no scale curve, which makes the fade start from the hand's
    // own scale.
    c->states = {
        {"Low",
         test::clip(
             "low", 1.0f, true, {},
             {curve("Hand", AnimatedProperty::LocalPosition, {{0.0f, Vec3(0)}, {1.0f, Vec3(0)}})}),
         1.0f},
        {"High",
         test::clip(
             "high", 1.0f, true, {},
             {curve("Hand", AnimatedProperty::LocalPosition,
                    {{0.0f, Vec3(0, 8, 0)}, {1.0f, Vec3(0, 8, 0)}}),
              curve("Hand", AnimatedProperty::LocalScale, {{0.0f, Vec3(4)}, {1.0f, Vec3(4)}})}),
         1.0f}};
    c->transitions = {{"Low", "High", {{"Raise"}}, false, 1.0f, 0.5f}};
    f.animator->setController(c);
    // Lets the animator spend a frame in Low, so that there is an old pose to fade from.
    f.engine.step(0.125);
    f.animator->setTrigger("Raise");
    f.engine.run(2, 0.125);  // half-way through the half-second fade
    EXPECT_TRUE(f.animator->isInTransition());
    // The target state is already reported as current while the fade is still running.
    EXPECT_EQ(f.animator->currentStateName(), "High");
    // Half-way from 0 to 8. The scale below is likewise half-way from 2 to 4.
    EXPECT_NEAR(hand.transform().localPosition().y, 4.0f, 1e-4);
    EXPECT_NEAR(hand.transform().localScale().x, 3.0f, 1e-4);  // from its rest scale of 2
    f.engine.run(2, 0.125);
    EXPECT_FALSE(f.animator->isInTransition());
    EXPECT_NEAR(hand.transform().localPosition().y, 8.0f, 1e-4);
}

}  // namespace
}  // namespace gl
