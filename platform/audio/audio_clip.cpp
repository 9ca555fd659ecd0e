/*
 * Turns raw sample arrays into immutable clips holding floats in -1..1. Both factories pass
 * checkLayout before they reach the private constructor, which therefore divides by the channel
 * count without a check of its own. The constructor also records the peak of each short block, so
 * that peakBetween reads a few stored values instead of scanning samples.
 */
#include "platform/audio/audio_clip.h"

#include "platform/core/log.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace gl {

namespace {
std::atomic<uint64_t> nextClipId{1};
}

AudioClip::AudioClip(std::vector<float> samples, int channels, int sampleRate, std::string name)
    : samples_(std::move(samples)),
      channels_(channels),
      sampleRate_(sampleRate),
      name_(std::move(name)),
      id_(nextClipId++) {
    // Counted in floats, not frames, so a block lasts equally long in mono and stereo: 256 * 2 =
    // 512 floats for stereo. 1000 frames make four blocks, the last with 232 frames.
    const size_t block = kEnvelopeFrames * size_t(channels_);
    envelope_.reserve(samples_.size() / block + 1);
    for (size_t start = 0; start < samples_.size(); start += block) {
        float p = 0.0f;
        for (size_t i = start; i < std::min(start + block, samples_.size()); ++i)
            p = std::max(p, std::abs(samples_[i]));
        envelope_.push_back(p);
        peak_ = std::max(peak_, p);
    }
}

float AudioClip::peakBetween(double fromSeconds, double toSeconds) const {
    // Envelope blocks per second. At 48000 Hz that is 187.5, so 0.10..0.15 s reads blocks 18 to
    // 28, both included. A range wholly outside the clip leaves first above last and the loop does
    // not run; staying in double keeps a negative last from wrapping.
    const double rate = double(sampleRate_) / double(kEnvelopeFrames);
    const double first = std::max(0.0, std::floor(fromSeconds * rate));
    const double last = std::min(double(envelope_.size()) - 1.0, std::floor(toSeconds * rate));
    float p = 0.0f;
    for (double b = first; b <= last; b += 1.0) p = std::max(p, envelope_[size_t(b)]);
    return p;
}

bool AudioClip::checkLayout(size_t sampleCount, int channels, int sampleRate,
                            const std::string& name) {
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
    // The channel test has to come first, as this remainder would divide by zero for 0 channels.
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
    // -32768 / 32767 falls just below -1, hence the max; 32767 gives exactly 1.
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
        // Tested before the clamp, which would let NaN through and turn an infinity into a
        // full-scale sample.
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
