/*
 * Checks the easing curves and their names as plain functions of progress, with no engine or tween
 * involved. A parameterised suite turns each integer below kEaseCount into an Ease and checks
 * endpoints, clamping and the name round trip. The tests after it sample chosen curves for their
 * shape, and the last one looks names up through both the strict lookup and the one that falls
 * back to linear.
 */
#include "platform/tween/ease.h"

#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gl {
namespace {

// These curves return to the start value, so their end is 0 instead of 1. A new curve of that sort
// has to be listed here, or the endpoint test will expect 1 from it.
bool startsAndEndsAtZero(Ease e) {
    return e == Ease::Shake || e == Ease::Punch;
}

class EveryEase : public ::testing::TestWithParam<int> {};

TEST_P(EveryEase, HitsItsEndpointsExactlyAndIsContinuousThere) {
    const Ease ease = Ease(GetParam());
    const float end = startsAndEndsAtZero(ease) ? 0.0f : 1.0f;
    EXPECT_EQ(evaluateEase(ease, 0.0f), 0.0f) << easeName(ease);
    EXPECT_EQ(evaluateEase(ease, 1.0f), end) << easeName(ease);
    // A formula that is only right at the exact endpoints would jump next to them.
    EXPECT_NEAR(evaluateEase(ease, 1e-5f), 0.0f, 0.01f) << easeName(ease);
    EXPECT_NEAR(evaluateEase(ease, 1.0f - 1e-5f), end, 0.01f) << easeName(ease);
    // Out of range and NaN progress are clamped.
    EXPECT_EQ(evaluateEase(ease, -3.0f), 0.0f);
    EXPECT_EQ(evaluateEase(ease, 7.0f), end);
    // NaN fails every ordered comparison, so a clamp built on plain comparisons could let it
    // through.
    EXPECT_EQ(evaluateEase(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST_P(EveryEase, NameRoundTrips) {
    const Ease ease = Ease(GetParam());
    EXPECT_EQ(easeFromName(easeName(ease)), ease);
}

// The range is half-open and relies on the enum values running from 0 without gaps. Each name
// becomes part of a test name, so names have to be unique and use only characters GoogleTest
// accepts.
INSTANTIATE_TEST_SUITE_P(Curves, EveryEase, ::testing::Range(0, kEaseCount), [](const auto& param) {
    return std::string(easeName(Ease(param.param)));
});

TEST(EaseCurves, InOutCurvesAreSymmetricAboutTheMiddle) {
    for (Ease e : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                   Ease::InOutSine, Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBounce,
                   Ease::InOutBack, Ease::InOutElastic}) {
        EXPECT_NEAR(evaluateEase(e, 0.5f), 0.5f, 1e-4f) << easeName(e);
        // Symmetry means f(t) + f(1 - t) = 1, here with t = 0.3 and 0.7.
        EXPECT_NEAR(evaluateEase(e, 0.3f) + evaluateEase(e, 0.7f), 1.0f, 1e-4f) << easeName(e);
    }
}

TEST(EaseCurves, ShakePassesExactlyThroughItsFourPoints) {
    EXPECT_EQ(evaluateEase(Ease::Shake, 0.0f), 0.0f);
    EXPECT_EQ(evaluateEase(Ease::Shake, 0.25f), 1.0f);
    EXPECT_EQ(evaluateEase(Ease::Shake, 0.75f), -1.0f);
    EXPECT_EQ(evaluateEase(Ease::Shake, 1.0f), 0.0f);
    // Between the points it stays within the swing and crosses the start at the middle.
    EXPECT_NEAR(evaluateEase(Ease::Shake, 0.5f), 0.0f, 1e-5f);
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        EXPECT_LE(std::abs(evaluateEase(Ease::Shake, t)), 1.0f);
    }
}

TEST(EaseCurves, SpringOvershootsThenSettles) {
    float peak = 0.0f, peakAt = 0.0f;
    for (float t = 0.0f; t <= 1.0f; t += 0.001f) {
        const float v = evaluateEase(Ease::Spring, t);
        if (v > peak) peak = v, peakAt = t;
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_LT(peakAt, 0.6f);
    for (float t = 0.8f; t <= 1.0f; t += 0.01f)
        EXPECT_NEAR(evaluateEase(Ease::Spring, t), 1.0f, 0.01f);
}

TEST(EaseCurves, PunchPeaksEarlyAndDecays) {
    float peak = 0.0f, peakAt = 0.0f;
    for (float t = 0.0f; t <= 1.0f; t += 0.001f) {
        const float v = evaluateEase(Ease::Punch, t);
        if (v > peak) peak = v, peakAt = t;
    }
    EXPECT_NEAR(peak, 1.0f, 0.1f);
    EXPECT_LT(peakAt, 0.25f);
    float lateSwing = 0.0f;
    // The absolute value makes swings below zero count too; with a peak of 1.0 they must stay
    // under 0.25.
    for (float t = 0.6f; t <= 1.0f; t += 0.001f)
        lateSwing = std::max(lateSwing, std::abs(evaluateEase(Ease::Punch, t)));
    EXPECT_LT(lateSwing, 0.25f * peak);
}

TEST(EaseCurves, BackAndElasticLeaveTheRangeBounceDoesNot) {
    EXPECT_LT(evaluateEase(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(evaluateEase(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_GT(evaluateEase(Ease::OutElastic, 0.1f), 1.0f);
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        EXPECT_GE(evaluateEase(Ease::OutBounce, t), 0.0f);
        EXPECT_LE(evaluateEase(Ease::OutBounce, t), 1.0f + 1e-6f);
    }
}

TEST(EaseNames, ContentSpellingsAndUnknownNames) {
    EXPECT_EQ(easeFromName("linear"), Ease::Linear);
    EXPECT_EQ(easeFromName("easeOutQuad"), Ease::OutQuad);
    EXPECT_EQ(easeFromName("easeInOutElastic"), Ease::InOutElastic);
    EXPECT_EQ(easeFromName("easeShake"), Ease::Shake);
    // Lookup is case-sensitive.
    EXPECT_EQ(easeFromName("easeoutquad"), std::nullopt);
    EXPECT_EQ(easeFromName(""), std::nullopt);

    // The capture has to exist before the lookup that logs. The second argument must show up in
    // the message, so that a bad name can be traced to its setting.
    LogCapture log;
    EXPECT_EQ(easeFromNameOrLinear("easeWobble", "PanelSlideInAnim.tweenType"), Ease::Linear);
    EXPECT_TRUE(log.contains("easeWobble"));
    EXPECT_TRUE(log.contains("PanelSlideInAnim.tweenType"));
}

}  // namespace
}  // namespace gl
