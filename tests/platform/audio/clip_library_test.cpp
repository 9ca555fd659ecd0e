#include "platform/audio/clip_library.h"
#include "platform/audio/sound_presets.h"
#include "tests/platform/audio/audio_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace gl {
namespace {

// Samples of a mono clip from `from` to `to` seconds (clamped to the clip).
std::vector<float> window(const AudioClip& clip, double from, double to) {
    const auto& s = clip.samples();
    const auto at = [&](double t) {
        return std::min(s.size(), size_t(std::max(0.0, t) * clip.sampleRate()));
    };
    return {s.begin() + long(at(from)), s.begin() + long(at(to))};
}

double rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float v : samples) sum += double(v) * v;
    return samples.empty() ? 0.0 : std::sqrt(sum / double(samples.size()));
}

// Where the sound's energy sits, in Hz: a sine of f Hz gives about f. From the energy of the
// first difference against the energy of the signal (the difference of a sine of f Hz at rate
// r is 2 sin(pi f / r) times as large).
double brightnessHz(const std::vector<float>& samples, int rate) {
    double energy = 0.0, slope = 0.0;
    for (size_t i = 1; i < samples.size(); ++i) {
        energy += double(samples[i]) * samples[i];
        const double d = double(samples[i]) - samples[i - 1];
        slope += d * d;
    }
    if (energy <= 0.0) return 0.0;
    const double half = std::min(1.0, std::sqrt(slope / energy) / 2.0);
    return std::asin(half) * rate / std::numbers::pi;
}

// Separate bursts of sound: 5 ms frames whose level rises past a quarter of the loudest frame.
int bursts(const AudioClip& clip) {
    const size_t frame = size_t(clip.sampleRate() / 200);
    std::vector<double> levels;
    for (size_t i = 0; i + frame <= clip.samples().size(); i += frame)
        levels.push_back(
            rms({clip.samples().begin() + long(i), clip.samples().begin() + long(i + frame)}));
    const double threshold = 0.25 * *std::max_element(levels.begin(), levels.end());
    int count = 0;
    bool loud = false;
    for (double l : levels) {
        if (!loud && l > threshold) ++count;
        loud = l > threshold;
    }
    return count;
}

TEST(ClipLibrary, EveryBuiltInIsAudibleAndAsLongAsItsUse) {
    struct Case {
        const char* name;
        double shortest, longest;  // s
    };
    const Case cases[] = {
        {"footstep", 0.1, 0.4},     {"stomp", 0.4, 1.2},       {"stab", 0.05, 0.3},
        {"death", 0.15, 0.6},       {"coin", 0.2, 0.6},        {"crowd", 3.5, 4.5},
        {"throw", 0.5, 1.0},        {"sandImpact", 0.25, 0.6}, {"trapSpring", 0.15, 0.5},
        {"alienChatter", 0.5, 1.2}, {"alienDeath", 0.4, 0.9},  {"crateBreak", 0.15, 0.5},
        {"chestOpen", 0.4, 0.9},    {"keyPickup", 0.15, 0.5},  {"alienCry", 0.6, 1.2},
    };
    ClipLibrary library;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(library.has(c.name));
        const AudioClipPtr clip = library.get(c.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_GE(clip->length(), c.shortest);
        EXPECT_LE(clip->length(), c.longest);
        // Loud enough to hear, and scaled down to the recipe's peak rather than clipped at 1.
        EXPECT_GT(test::peak(clip->samples()), 0.3f);
        EXPECT_LT(test::peak(clip->samples()), 0.999f);
        // More than a click: the middle half carries sound too.
        EXPECT_GT(rms(window(*clip, clip->length() * 0.25, clip->length() * 0.75)), 0.01);
    }
}

TEST(ClipLibrary, AClipMadeOnUseIsMadeOnceWhileHeldAndAnAddedClipTakesItsPlace) {
    ClipLibrary library;
    int made = 0;
    library.addMadeOnUse("tone", [&made] {
        ++made;
        return synthesize(sounds::coin());
    });
    EXPECT_TRUE(library.has("tone"));
    EXPECT_EQ(made, 0);
    AudioClipPtr first = library.get("tone");
    ASSERT_TRUE(first);
    EXPECT_EQ(library.get("tone"), first);  // shared, not made again
    EXPECT_EQ(made, 1);
    // A scene load keeps a clip someone holds and lets go of one nobody holds.
    library.sceneLoaded();
    EXPECT_EQ(library.get("tone"), first);
    EXPECT_EQ(made, 1);
    first.reset();
    library.sceneLoaded();
    EXPECT_TRUE(library.has("tone"));
    const AudioClipPtr again = library.get("tone");
    ASSERT_TRUE(again);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(again->samples(), synthesize(sounds::coin())->samples());

    // A recipe that makes nothing leaves an unknown name; a clip added later replaces a recipe.
    library.addMadeOnUse("broken", [] { return AudioClipPtr(); });
    EXPECT_FALSE(library.get("broken"));
    library.addMadeOnUse("replaced", [&made] {
        ++made;
        return synthesize(sounds::coin());
    });
    AudioClipPtr own = synthesize(sounds::stab());
    const AudioClip* ownClip = own.get();
    library.add("replaced", std::move(own));
    library.sceneLoaded();  // an added clip is the library's own to keep, held or not
    EXPECT_EQ(library.get("replaced").get(), ownClip);
    EXPECT_EQ(made, 2);
}

TEST(SoundPresets, HazardSoundsHaveTheirCharacter) {
    const AudioClipPtr thud = synthesize(sounds::sandImpact());
    const AudioClipPtr snap = synthesize(sounds::trapSpring());
    const AudioClipPtr squeal = synthesize(sounds::alienDeath());
    const AudioClipPtr chatter = synthesize(sounds::alienChatter());
    const AudioClipPtr throwing = synthesize(sounds::catapultThrow());
    ASSERT_TRUE(thud && snap && squeal && chatter && throwing);

    // The sand lands dull and low; the trap snaps bright and high.
    const double thudHz = brightnessHz(window(*thud, 0.0, 0.1), thud->sampleRate());
    const double snapHz = brightnessHz(window(*snap, 0.0, 0.1), snap->sampleRate());
    EXPECT_LT(thudHz, 800.0);
    EXPECT_GT(snapHz, 1500.0);

    // The squeal falls: its end sits well below its top.
    const double top = brightnessHz(window(*squeal, 0.06, 0.18), squeal->sampleRate());
    const double end = brightnessHz(window(*squeal, 0.45, 0.6), squeal->sampleRate());
    EXPECT_GT(top, 1500.0);
    EXPECT_LT(end, top / 2.0);

    // The chatter is a babble of syllables, not one long tone.
    EXPECT_GE(bursts(*chatter), 5);

    // The throw creaks first and whooshes after: neither half is silent, and the whoosh is the
    // brighter.
    const auto creak = window(*throwing, 0.05, 0.25);
    const auto whoosh = window(*throwing, 0.4, 0.55);
    EXPECT_GT(rms(creak), 0.05);
    EXPECT_GT(rms(whoosh), 0.05);
    EXPECT_GT(brightnessHz(whoosh, throwing->sampleRate()),
              brightnessHz(creak, throwing->sampleRate()));
}

}  // namespace
}  // namespace gl
