/*
 * Feeds Ogg Vorbis files to readOgg, whole and damaged, and checks the clip or the log line that
 * comes back. Most damaged inputs are made in memory from one good tone, by cutting it or changing
 * a byte. The last test reads the same folder through a ClipLibrary.
 */
#include "platform/audio/audio_file.h"
#include "platform/audio/clip_library.h"
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace gl {
namespace {

std::vector<uint8_t> fixture(const std::string& name) {
    std::ifstream in(std::string(GIANTLEGS_AUDIO_FIXTURES) + "/" + name, std::ios::binary);
    // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void. If
    // the file does not open, the test is marked failed and goes on with empty bytes.
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(OggReader, DecodesAToneToItsLengthRateAndLoudness) {
    LogCapture log;
    AudioClipPtr clip = readOgg(fixture("tone.ogg"), "tone.ogg");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_NEAR(clip->length(), 0.25, 1e-3);
    const auto [low, high] = std::minmax_element(clip->samples().begin(), clip->samples().end());
    EXPECT_NEAR(*high, 0.5f, 0.1f);  // a 0.5 sine through a lossy codec
    EXPECT_NEAR(*low, -0.5f, 0.1f);
    EXPECT_TRUE(log.lines().empty());
}

TEST(OggReader, DamagedFilesAreRefusedWithTheFileAndWhatIsWrong) {
    const std::vector<uint8_t> tone = fixture("tone.ogg");
    std::vector<uint8_t> cutInHeaders(tone.begin(), tone.begin() + 120);
    std::vector<uint8_t> wrongMagic = tone;
    wrongMagic[0] = 'X';
    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
        const char* why;
    };
    const Case cases[] = {
        // The comment count claims 2^31-1 entries in a page of a few hundred bytes.
        {"comment_count_huge.ogg", fixture("comment_count_huge.ogg"), "damaged Vorbis header"},
        {"cut.ogg", cutInHeaders, "Ogg Vorbis"},
        {"magic.ogg", wrongMagic, "not an Ogg Vorbis file"},
        {"text.ogg", {'O', 'g', 'g', 'S', ' ', 'n', 'o', 't'}, "Ogg Vorbis"},
        {"empty.ogg", {}, "not an Ogg Vorbis file"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(readOgg(c.bytes, c.label)) << c.label;
        // ASSERT, since the lines below index the first entry. It also holds a refusal to a single
        // line.
        ASSERT_EQ(log.lines().size(), 1u) << c.label;
        // rfind with position 0 looks only at the start of the line, so this checks that the
        // message opens with the file's name.
        EXPECT_EQ(log.lines()[0].rfind(std::string(c.label) + ": ", 0), 0u) << log.lines()[0];
        EXPECT_TRUE(log.contains(c.why)) << c.label << ": " << log.lines()[0];
    }
}

TEST(OggReader, StreamCutShortKeepsTheSoundBeforeTheCut) {
    std::vector<uint8_t> bytes = fixture("tone.ogg");
    // The headers, codebooks included, fill the first 3.4 kB; the cut falls in the sound pages.
    bytes.resize(bytes.size() - 200);
    LogCapture log;
    AudioClipPtr clip = readOgg(bytes, "cut.ogg");
    // Unlike the file cut in its headers, this one still gives a clip, shorter than the full 0.25
    // s.
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->length(), 0.0);
    EXPECT_LT(clip->length(), 0.25);
}

TEST(OggReader, DamagedClipInTheSoundFolderIsSilentAndTheRestStillPlays) {
    ClipLibrary library(GIANTLEGS_AUDIO_FIXTURES);
    LogCapture log;
    EXPECT_FALSE(library.get("comment_count_huge.ogg"));
    EXPECT_TRUE(log.contains("comment_count_huge.ogg: damaged Vorbis header"));
    EXPECT_TRUE(library.get("tone.ogg"));
    // A built-in sound, still found when the library is given a folder.
    EXPECT_TRUE(library.get("footstep"));
}

}  // namespace
}  // namespace gl
