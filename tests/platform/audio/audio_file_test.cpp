/*
 * Writes WAV files byte by byte in memory and checks what the readers make of them: the decoded
 * samples and frame count, or a null clip together with a log line. A WavLayout describes the
 * file, makeWav turns it into bytes, and a test sets just the fields it is about. The last test
 * goes through real files on disk to cover loadAudioFile. Where log text is checked, the
 * LogCapture is constructed before the call that should log.
 */
#include "platform/audio/audio_file.h"
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

namespace gl {
namespace {

// A minimal RIFF/WAVE writer for the reader's tests.
struct WavLayout {
    // Sample format code as stored in the fmt chunk: 1 is integer PCM, 3 is IEEE float.
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    std::vector<uint8_t> data = {};
    bool extensible = false;
    bool junkChunkFirst = false;
};

// RIFF numbers are little-endian, so the low byte goes first: 0x4000 is written as 00 40.
void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, uint16_t(v));
    put16(out, uint16_t(v >> 16));
}
void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

std::vector<uint8_t> makeWav(const WavLayout& s) {
    std::vector<uint8_t> out;
    putTag(out, "RIFF");
    put32(out, 0);  // readers must not trust it
    putTag(out, "WAVE");
    if (s.junkChunkFirst) {
        putTag(out, "LIST");
        put32(out, 3);
        out.insert(out.end(), {1, 2, 3, 0});  // odd size plus its pad byte
    }
    putTag(out, "fmt ");
    // The extensible form adds 24 bytes to the basic 16: a 2-byte extension size, then 22 bytes of
    // valid bits (2), channel mask (4) and subformat (16).
    put32(out, s.extensible ? 40 : 16);
    put16(out, s.extensible ? 0xFFFE : s.format);
    put16(out, s.channels);
    put32(out, s.rate);
    // Bytes per second, then bytes per frame: the defaults give 8000 * 1 * 16 / 8 = 16000 and 2.
    put32(out, s.rate * s.channels * s.bits / 8);
    put16(out, uint16_t(s.channels * s.bits / 8));
    put16(out, s.bits);
    if (s.extensible) {
        put16(out, 22);
        put16(out, s.bits);
        put32(out, 0);
        // In the extensible form the real format code opens the 16-byte subformat field, because
        // the usual place holds 0xFFFE. The other 14 bytes are just zeros here.
        put16(out, s.format);
        out.insert(out.end(), 14, 0);
    }
    putTag(out, "data");
    put32(out, uint32_t(s.data.size()));
    out.insert(out.end(), s.data.begin(), s.data.end());
    return out;
}

// Copies the floats as they lie in memory, which matches the file's byte order on a little-endian
// host.
std::vector<uint8_t> floatBytes(std::initializer_list<float> values) {
    std::vector<uint8_t> out(values.size() * 4);
    std::memcpy(out.data(), values.begin(), out.size());
    return out;
}

TEST(WavReader, DecodesEachSampleFormatToTheSameValues) {
    struct Case {
        const char* label;
        WavLayout layout;
        std::vector<float> expected;
    };
    // 8-bit samples are unsigned with 128 as zero, so 64 gives (64 - 128) / 128 = -0.5. The wider
    // integer formats are signed with the low byte first: 00 40 is 0x4000, and 16384 / 32768 =
    // 0.5.
    const Case cases[] = {
        {"pcm8", {.bits = 8, .data = {128, 255, 0, 64}}, {0.0f, 127 / 128.0f, -1.0f, -0.5f}},
        {"pcm16", {.data = {0x00, 0x00, 0x00, 0x40, 0x00, 0x80}}, {0.0f, 0.5f, -1.0f}},
        {"pcm24", {.bits = 24, .data = {0, 0, 0x40, 0, 0, 0xC0}}, {0.5f, -0.5f}},
        {"pcm32", {.bits = 32, .data = {0, 0, 0, 0x40, 0, 0, 0, 0xC0}}, {0.5f, -0.5f}},
        {"float", {.format = 3, .bits = 32, .data = floatBytes({0.25f, -0.75f})}, {0.25f, -0.75f}},
        {"extensible", {.bits = 16, .data = {0, 0x40, 0, 0xC0}, .extensible = true}, {0.5f, -0.5f}},
        {"chunk before fmt", {.data = {0, 0x40}, .junkChunkFirst = true}, {0.5f}},
    };
    for (const Case& c : cases) {
        AudioClipPtr clip = readWav(makeWav(c.layout), c.label);
        ASSERT_TRUE(clip) << c.label;
        ASSERT_EQ(clip->samples().size(), c.expected.size()) << c.label;
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(clip->samples()[i], c.expected[i], 1e-4) << c.label << " sample " << i;
        EXPECT_EQ(clip->sampleRate(), 8000) << c.label;
    }
}

TEST(WavReader, StereoLengthCountsFrames) {
    WavLayout layout{.channels = 2, .rate = 4000};
    // 16000 bytes are 8000 samples but 4000 frames. A length counted in samples would come out as
    // 2.0.
    layout.data.assign(4000 * 2 * 2, 0);  // one second of 16-bit stereo
    AudioClipPtr clip = readWav(makeWav(layout), "stereo");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_DOUBLE_EQ(clip->length(), 1.0);
}

TEST(WavReader, DamagedFilesAreRefusedWithALogLine) {
    // The data chunk is still written, with size 0, so this case covers an empty chunk rather than
    // an absent one.
    std::vector<uint8_t> noData = makeWav({});
    std::vector<uint8_t> truncatedHeader = makeWav({.data = {1, 2}});
    // 20 bytes are the 12-byte RIFF header plus the tag and size of the fmt chunk, so the chunk
    // promises 16 bytes and has none.
    truncatedHeader.resize(20);
    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
        const char* why;
    };
    // Each entry pairs the bytes with a piece of the expected message, so a file refused for a
    // different reason fails too. The six-channel file holds 12 bytes, one whole 16-bit frame,
    // which leaves the channel count as its only oddity.
    const Case cases[] = {
        {"empty", {}, "not a RIFF/WAVE"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF/WAVE"},
        {"no data", noData, "no sound data"},
        {"cut in fmt", truncatedHeader, "format chunk too short"},
        {"adpcm", makeWav({.format = 2, .bits = 4, .data = {1, 2}}), "unsupported sample format"},
        {"six channels", makeWav({.channels = 6, .data = std::vector<uint8_t>(12)}), "channels"},
        {"zero rate", makeWav({.rate = 0, .data = {1, 2}}), "sample rate"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(readWav(c.bytes, c.label)) << c.label;
        EXPECT_TRUE(log.contains(c.why))
            << c.label << ": " << (log.lines().empty() ? "" : log.lines()[0]);
    }
}

TEST(WavReader, DataCutShortKeepsTheWholeFrames) {
    std::vector<uint8_t> bytes =
        makeWav({.channels = 2, .data = {0, 0x40, 0, 0x40, 0, 0x40, 0, 0x40}});
    // Of the 8 data bytes 5 remain, one 4-byte frame and a stray byte, while the chunk header
    // still claims 8.
    bytes.resize(bytes.size() - 3);  // the second frame loses its last three bytes
    LogCapture log;
    AudioClipPtr clip = readWav(bytes, "cut");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frameCount(), 1u);
    EXPECT_TRUE(log.contains("cut short"));
}

TEST(WavReader, NonFiniteFloatSamplesBecomeSilence) {
    LogCapture log;
    // Two rules in one buffer: NaN turns into 0, and the finite but too loud 3.0 is limited to 1.
    AudioClipPtr clip = readWav(
        makeWav({.format = 3, .bits = 32, .data = floatBytes({std::nanf(""), 0.5f, 3.0f})}), "nan");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_TRUE(log.contains("non-finite"));
}

TEST(AudioFile, LoadsByExtensionAndReportsBadFiles) {
    const std::string dir = ::testing::TempDir();
    {
        // The upper-case extension checks that the choice of reader ignores case. The enclosing
        // block closes the stream, so the bytes are on disk before the load below.
        std::ofstream out(dir + "tone.WAV", std::ios::binary);
        const auto bytes = makeWav({.data = {0, 0x40}});
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        std::ofstream(dir + "bad.ogg", std::ios::binary) << "OggS but not really";
    }
    EXPECT_TRUE(loadAudioFile(dir + "tone.WAV"));
    // Capturing starts after the good load, so the three lines counted at the end belong to the
    // three failures.
    LogCapture log;
    EXPECT_FALSE(loadAudioFile(dir + "missing.wav"));
    EXPECT_FALSE(loadAudioFile(dir + "tone.mp3"));
    EXPECT_FALSE(loadAudioFile(dir + "bad.ogg"));
    EXPECT_EQ(log.lines().size(), 3u);
}

}  // namespace
}  // namespace gl
