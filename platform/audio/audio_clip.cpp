/*
 * Turns raw interleaved samples into immutable clips. Both factories run checkLayout() before
 * copying anything, bring the samples into -1..1 and only then call the private constructor. Every
 * clip therefore has one or two channels, a rate in range and at least one whole frame, which lets
 * frameCount() and length() divide without checks.
 */
#include "platform/audio/audio_clip.h"

#include "platform/core/log.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace gl {

namespace {
// Atomic, so clips made on several threads still get distinct ids. Counting starts at 1.
std::atomic<uint64_t> nextClipId{1};
}

AudioClip::AudioClip(std::vector<float> samples, int channels, int sampleRate, std::string name)
    : samples_(std::move(samples)),
      channels_(channels),
      sampleRate_(sampleRate),
      name_(std::move(name)),
      id_(nextClipId++) {}

bool AudioClip::checkLayout(size_t sampleCount, int channels, int sampleRate,
                            const std::string& name) {
    // Has to come before the frame check, which divides by the channel count.
    if (channels != 1 && channels != 2) {
        logLine(concat("Audio clip \"", name, "\" refused: ", channels,
                       " channels (only mono and stereo play)"));
        return false;
    }
    if (sampleRate < kMinSampleRate || sampleRate > kMaxSampleRate) {
        logLine(concat("Audio clip \"", name, "\" refused: sample rate ", sampleRate,
                       " Hz is outside ", kMinSampleRate, "..", kMaxSampleRate));
        return false;
    }
    // Seven stereo samples leave a remainder of 1 and are refused; eight make four frames.
    if (sampleCount == 0 || sampleCount % size_t(channels) != 0) {
        logLine(concat("Audio clip \"", name, "\" refused: ", sampleCount,
                       " samples are not a whole, non-zero number of frames"));
        return false;
    }
    return true;
}

AudioClipPtr AudioClip::fromPcm16(std::span<const int16_t> interleaved, int channels,
                                  int sampleRate, std::string name) {
    if (!checkLayout(interleaved.size(), channels, sampleRate, name)) return nullptr;
    std::vector<float> samples(interleaved.size());
    // The 16-bit range is lopsided: 32767 maps to exactly 1, but -32768 lands just below -1 and is
    // raised to it.
    std::transform(interleaved.begin(), interleaved.end(), samples.begin(),
                   [](int16_t s) { return std::max(-1.0f, float(s) / 32767.0f); });
    return AudioClipPtr(new AudioClip(std::move(samples), channels, sampleRate, std::move(name)));
}

AudioClipPtr AudioClip::fromFloat(std::span<const float> interleaved, int channels, int sampleRate,
                                  std::string name) {
    if (!checkLayout(interleaved.size(), channels, sampleRate, name)) return nullptr;
    std::vector<float> samples(interleaved.begin(), interleaved.end());
    size_t bad = 0;
    for (float& s : samples) {
        // Tested before clamping, because clamp lets NaN through and would turn infinity into a
        // full-scale sample instead of silence.
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++bad;
        } else {
            s = std::clamp(s, -1.0f, 1.0f);
        }
    }
    if (bad > 0)
        logLine(
            concat("Audio clip \"", name, "\": ", bad, " non-finite samples replaced by silence"));
    return AudioClipPtr(new AudioClip(std::move(samples), channels, sampleRate, std::move(name)));
}

}  // namespace gl
