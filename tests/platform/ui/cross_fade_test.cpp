/*
 * Runs timed alpha fades on an image and compares its alpha with straight-line values at chosen
 * moments. One parameterised test repeats a fade from 1 to 0 at several time scales, and two
 * single tests cover a fade begun halfway through another, a zero duration and a NaN target. A
 * timed fade moves on as the engine runs, so each check depends on the frames stepped before it.
 */
#include "ui_fixture.h"

#include "platform/core/log.h"

namespace gl {
namespace {

struct FadeCase {
    const char* name;
    float timeScale;
    bool ignoreTimeScale;
    float alphaAtHalf;  // after 0.5 s of real time
    float alphaAtEnd;   // after 1 s
};

class CrossFade : public UiFixture, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(CrossFade, ReachesItsAlphaAtItsTime) {
    const FadeCase& c = GetParam();
    Image& img = imageAt("Fader", {0, 0}, {10, 10});
    img.setColor(Color{1, 0, 0, 0.8f});
    engine.time().setTimeScale(c.timeScale);
    // The fade lasts 1 s on the clock it follows. HalfSpeed gets 0.25 s of game time from 0.5 s of
    // real time, hence 0.75 at the first check and 0.5 at the second.
    img.crossFadeAlpha(0.0f, 1.0f, c.ignoreTimeScale);
    engine.run(5, 0.1);
    EXPECT_NEAR(img.fadeAlpha(), c.alphaAtHalf, 1e-4f) << c.name;
    engine.run(5, 0.1);
    EXPECT_NEAR(img.fadeAlpha(), c.alphaAtEnd, 1e-6f) << c.name;
    // The fade multiplies the colour's own alpha and leaves the colour alone.
    EXPECT_NEAR(ui.overlay().quads().at(0).color.a, 0.8f * c.alphaAtEnd, 1e-6f);
    EXPECT_FLOAT_EQ(img.color().a, 0.8f);
}

INSTANTIATE_TEST_SUITE_P(TimeModes, CrossFade,
                         ::testing::Values(FadeCase{"GameTime", 1.0f, false, 0.5f, 0.0f},
                                           FadeCase{"HalfSpeed", 0.5f, false, 0.75f, 0.5f},
                                           FadeCase{"PausedGameTime", 0.0f, false, 1.0f, 1.0f},
                                           FadeCase{"PausedRealTime", 0.0f, true, 0.5f, 0.0f}),
                         [](const ::testing::TestParamInfo<FadeCase>& param) {
                             return param.param.name;
                         });

using CrossFadeTest = UiFixture;

TEST_F(CrossFadeTest, NewFadeStartsFromTheCurrentAlpha) {
    Image& img = imageAt("Fader", {0, 0}, {10, 10});
    img.crossFadeAlpha(0.0f, 1.0f, false);
    engine.run(5, 0.1);
    img.crossFadeAlpha(1.0f, 0.5f, false);  // back up from 0.5
    engine.run(1, 0.25);
    // Half of the 0.5 s has passed, so alpha is halfway from 0.5 to 1; a restart from 0 would give
    // 0.5 here.
    EXPECT_NEAR(img.fadeAlpha(), 0.75f, 1e-4f);
    engine.run(1, 0.25);
    EXPECT_FLOAT_EQ(img.fadeAlpha(), 1.0f);
    EXPECT_FALSE(img.isFading());
}

TEST_F(CrossFadeTest, ZeroDurationSetsAtOnceAndBadValuesAreRefused) {
    LogCapture log;
    Image& img = imageAt("Fader", {0, 0}, {10, 10});
    img.crossFadeAlpha(0.25f, 0.0f, false);
    // No frame has run since the call, so the value must be set inside it.
    EXPECT_FLOAT_EQ(img.fadeAlpha(), 0.25f);
    img.crossFadeAlpha(NAN, 1.0f, false);
    EXPECT_FLOAT_EQ(img.fadeAlpha(), 0.25f);
    EXPECT_FALSE(img.isFading());
    EXPECT_TRUE(log.contains("cross-fade"));
}

}  // namespace
}  // namespace gl
