/*
 * Synthesizes short recipes and measures the samples by zero crossings, peak and length instead of
 * comparing stored audio. A recipe that is refused gives a null clip, so the tests check the
 * pointer before they read samples.
 */
#include "platform/audio/synth.h"
#include "platform/audio/sound_presets.h"
#include "platform/core/log.h"
#include "tests/platform/audio/audio_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace gl {
namespace {

TEST(Synth, ToneHasItsFrequencyAndSweepsEndAtTheirTarget) {
    SynthLayer tone;
    tone.startHz = tone.endHz = 500.0f;
    tone.duration = 1.0f;
    // With no attack, decay or release and a full sustain, the clip lasts exactly its duration.
    tone.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    AudioClipPtr steady = synthesize({"steady", 40000, {tone}});
    ASSERT_TRUE(steady);
    EXPECT_NEAR(steady->length(), 1.0, 0.001);
    // A tone crosses zero twice per cycle, so 500 Hz for one second gives 1000.
    EXPECT_NEAR(test::zeroCrossings(steady->samples()), 1000, 4);

    SynthLayer sweep = tone;
    sweep.endHz = 2000.0f;
    AudioClipPtr rising = synthesize({"sweep", 40000, {sweep}});
    ASSERT_TRUE(rising);
    // The last tenth of a second sits near the top of the sweep (1740..2000 Hz).
    const std::vector<float> tail(rising->samples().end() - 4000, rising->samples().end());
    // The pitch climbs by equal ratios: at 0.9 s it is 500 * 4^0.9, about 1741 Hz. The 4000
    // samples are 0.1 s, so crossings / 0.1 / 2 is the mean frequency there.
    EXPECT_NEAR(test::zeroCrossings(tail) / 0.1 / 2, 1870, 60);
}

TEST(Synth, EnvelopeRisesHoldsAndReleases) {
    // Release starts at 1.0, the last argument below. At 0.15 the decay is halfway from 1 to 0.5,
    // giving 0.75; at 1.1 the release is halfway from 0.5 to 0, giving 0.25.
    const Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
    struct Point {
        float t, level;
    };
    for (const Point p :
         {Point{0.0f, 0.0f}, Point{0.05f, 0.5f}, Point{0.1f, 1.0f}, Point{0.15f, 0.75f},
          Point{0.5f, 0.5f}, Point{1.1f, 0.25f}, Point{1.2f, 0.0f}, Point{-1.0f, 0.0f}})
        EXPECT_NEAR(envelopeLevel(e, p.t, 1.0f), p.level, 1e-5) << "t " << p.t;
}

TEST(Synth, LoudMixesAreScaledToThePeak) {
    SynthLayer a;
    a.amplitude = 1.0f;
    AudioClipPtr clip = synthesize({"loud", 22050, {a, a, a}, 0.5f});
    ASSERT_TRUE(clip);
    EXPECT_NEAR(test::peak(clip->samples()), 0.5f, 1e-4);
}

TEST(Synth, BadRecipesAreRefusedWithALogLine) {
    SynthLayer bad;
    bad.startHz = std::nanf("");
    SynthLayer tooLong;
    tooLong.duration = 1000.0f;
    for (const SynthRecipe& r :
         {SynthRecipe{"empty", 44100, {}}, SynthRecipe{"nan", 44100, {bad}},
          SynthRecipe{"long", 44100, {tooLong}}, SynthRecipe{"rate", 10, {SynthLayer{}}}}) {
        // A new capture for each recipe keeps earlier log lines out of the count.
        LogCapture log;
        EXPECT_FALSE(synthesize(r)) << r.name;
        EXPECT_EQ(log.lines().size(), 1u) << r.name;
    }
}

TEST(SoundPresets, EveryStockEffectSynthesisesAudibly) {
    for (const SynthRecipe& r : {sounds::footstep(), sounds::stomp(), sounds::stab(),
                                 sounds::death(), sounds::coin(), sounds::crowd(3.0f)}) {
        AudioClipPtr clip = synthesize(r);
        ASSERT_TRUE(clip) << r.name;
        EXPECT_GT(test::peak(clip->samples()), 0.3f) << r.name;
        EXPECT_LT(clip->length(), 4.0) << r.name;
    }
}

}  // namespace
}  // namespace gl
