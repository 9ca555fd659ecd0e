// The background tunes: each is a built-in of the clip library, a few seconds long, loops
// without a click at the seam, is not silent, and stays quieter than the effects.
#include "platform/audio/clip_library.h"
#include "platform/audio/sound_presets.h"
#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace gl {
namespace {

const std::vector<std::string> kTunes = {"music_meadow", "music_harbour", "music_quarry",
                                         "music_canyon", "music_volcano", "music_bonus"};

float peakOf(const AudioClip& clip) {
    float peak = 0.0f;
    for (float v : clip.samples()) peak = std::max(peak, std::abs(v));
    return peak;
}

double rmsOf(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

TEST(Music, EveryTuneIsABuiltInThatLoopsCleanlyAndIsHeard) {
    ClipLibrary library;
    const AudioClipPtr footstep = library.get("footstep");
    ASSERT_TRUE(footstep);
    for (const std::string& name : kTunes) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(library.has(name));
        const AudioClipPtr clip = library.get(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_GE(clip->length(), 3.0);
        EXPECT_LE(clip->length(), 12.0);

        const std::vector<float>& s = clip->samples();
        ASSERT_GT(s.size(), 1000u);
        // The seam: the last sample runs into the first as smoothly as neighbours inside do.
        EXPECT_LT(std::abs(s.back() - s.front()), 0.02f)
            << "last " << s.back() << ", first " << s.front();

        // Not silent anywhere for long: every quarter of the loop carries sound.
        for (size_t q = 0; q < 4; ++q)
            EXPECT_GT(rmsOf(s, s.size() * q / 4, s.size() * (q + 1) / 4), 0.01) << "quarter " << q;

        // Quiet under the effects.
        EXPECT_LE(peakOf(*clip), 0.3f + 1e-4f);
        EXPECT_LT(peakOf(*clip), peakOf(*footstep) * 0.5f);
    }
}

TEST(Music, TheTunesDiffer) {
    ClipLibrary library;
    for (size_t a = 0; a < kTunes.size(); ++a)
        for (size_t b = a + 1; b < kTunes.size(); ++b) {
            const AudioClipPtr x = library.get(kTunes[a]);
            const AudioClipPtr y = library.get(kTunes[b]);
            ASSERT_TRUE(x && y);
            EXPECT_TRUE(x->samples() != y->samples()) << kTunes[a] << " / " << kTunes[b];
        }
}

TEST(Music, ALoopWrapsWhatSoundsPastItsEndOntoItsStart) {
    // One tone from 0.3 s to 0.6 s (with its release) in a 0.4 s loop: its tail lands at the
    // start, and the clip is exactly the loop's length.
    SynthRecipe r;
    r.name = "wrap";
    r.layers.push_back(
        {Waveform::Sine, 440.0f, 440.0f, 0.2f, 0.3f, 0.5f, {0.01f, 0.0f, 1.0f, 0.1f}});
    const AudioClipPtr loop = synthesizeLoop(r, 0.4f);
    ASSERT_TRUE(loop);
    EXPECT_EQ(loop->frameCount(), size_t(std::lround(0.4 * 44100)));
    const std::vector<float>& s = loop->samples();
    EXPECT_GT(rmsOf(s, 0, 44100 / 10), 0.1);                    // 0..0.1 s: the wrapped tail
    EXPECT_LT(rmsOf(s, 44100 * 2 / 10, 44100 * 3 / 10), 1e-6);  // 0.2..0.3 s: silence
    EXPECT_GT(rmsOf(s, 44100 * 3 / 10 + 500, s.size()), 0.1);   // the tone itself

    EXPECT_FALSE(synthesizeLoop(r, 0.0f));
    EXPECT_FALSE(synthesizeLoop(SynthRecipe{}, 1.0f));
}

TEST(Music, RecipesNameTheirBuiltIns) {
    EXPECT_EQ(sounds::musicMeadow().recipe.name, "music_meadow");
    EXPECT_EQ(sounds::musicBonus().recipe.name, "music_bonus");
    EXPECT_GT(sounds::musicVolcano().seconds, 0.0f);
}

}  // namespace
}  // namespace gl
