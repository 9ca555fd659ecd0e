/*
 * Decodes a WAV file held in memory into a float clip. It walks the chunks until it has both a
 * format and sound data, checks that the encoding is supported, then converts sample by sample.
 * Refusals log a reason and give null; sound data that is cut short is kept up to its last whole
 * frame.
 */
#include "platform/audio/audio_file.h"
#include "platform/core/log.h"

#include <cstring>
#include <optional>
#include <vector>

namespace gl {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Assembles little-endian bytes by hand, so neither alignment nor the host's byte order matters.
uint16_t u16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
uint32_t u32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

struct Format {
    uint16_t code = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

// Returns null so that a caller can log and leave in one statement.
AudioClipPtr fail(const std::string& name, const std::string& why) {
    logLine(concat(name, ": ", why));
    return nullptr;
}

// One sample at `p` as -1..1, for the formats accepted below.
float decodeSample(const uint8_t* p, const Format& f) {
    if (f.code == kFormatFloat) {
        if (f.bits == 32) {
            float v;
            // Copied bytewise because `p` may not be aligned for a float.
            std::memcpy(&v, p, 4);
            return v;
        }
        double v;
        std::memcpy(&v, p, 8);
        return float(v);
    }
    switch (f.bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives about
            // 0.992.
            return (float(p[0]) - 128.0f) / 128.0f;
        case 16:
            return float(int16_t(u16(p))) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word so that their sign bit becomes the
            // word's; shifting back down by 8 then keeps the sign. Bytes FF FF FF become
            // 0xFFFFFF00, or -256, and then -1.
            int32_t v = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24);
            return float(v >> 8) / 8388608.0f;
        }
        default:
            return float(double(int32_t(u32(p))) / 2147483648.0);
    }
}

}  // namespace

AudioClipPtr readWav(std::span<const uint8_t> bytes, const std::string& name) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail(name, "not a RIFF/WAVE file");

    std::optional<Format> format;
    std::span<const uint8_t> data;
    bool truncated = false;
    size_t at = 12;
    // Continues only while a whole 8-byte chunk header remains; even an empty chunk moves `at`
    // forward by those 8 bytes.
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        const uint32_t size = u32(chunk + 4);
        const size_t bodyStart = at + 8;
        size_t available = bytes.size() - bodyStart;
        size_t bodySize = size;
        // The size comes from the file and may claim more than is there; cutting it keeps later
        // reads inside `bytes`.
        if (bodySize > available) {
            bodySize = available;
            truncated = true;
        }
        const uint8_t* body = bytes.data() + bodyStart;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (bodySize < 16) return fail(name, "format chunk too short");
            Format f;
            f.code = u16(body);
            f.channels = u16(body + 2);
            f.sampleRate = int(u32(body + 4));
            f.bits = u16(body + 14);
            if (f.code == kFormatExtensible) {
                // The sub-format code is the two bytes at offset 24, hence 26.
                if (bodySize < 26) return fail(name, "extensible format chunk too short");
                f.code = u16(body + 24);  // the sub-format GUID starts with the plain code
            }
            format = f;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = std::span<const uint8_t>(body, bodySize);
            // If the data came before the format, the walk goes on to look for the format.
            if (format) break;
        }
        // Chunks are padded to an even size.
        at = bodyStart + size + (size & 1u);
        if (truncated) break;
    }
    if (!format) return fail(name, "no format chunk");
    if (data.empty()) return fail(name, "no sound data");

    const Format& f = *format;
    const bool pcmOk =
        f.code == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool floatOk = f.code == kFormatFloat && (f.bits == 32 || f.bits == 64);
    if (!pcmOk && !floatOk)
        return fail(name, concat("unsupported sample format ", f.code, " with ", f.bits,
                                 " bits (integer PCM or float only)"));
    if (f.channels < 1) return fail(name, "no channels");

    const size_t bytesPerSample = size_t(f.bits / 8);
    // Cannot be zero here: the accepted formats have at least 8 bits and there is at least one
    // channel. For 16-bit stereo it is 4, so 10 bytes of data give 2 frames and the last 2 bytes
    // are dropped.
    const size_t frameBytes = bytesPerSample * size_t(f.channels);
    const size_t frames = data.size() / frameBytes;
    if (truncated || data.size() % frameBytes != 0)
        logLine(concat(name, ": sound data cut short; ", frames, " whole frames kept"));
    std::vector<float> samples(frames * size_t(f.channels));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = decodeSample(data.data() + i * bytesPerSample, f);
    return AudioClip::fromFloat(samples, f.channels, f.sampleRate, name);
}

}  // namespace gl
