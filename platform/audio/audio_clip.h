#pragma once
// A sound held in memory: interleaved float samples in -1..1, mono or stereo, at its own sample
// rate. Clips are immutable once made and shared between sources (AudioClipPtr); the audio
// system uploads each one to the device the first time it is played.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace gl {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    static constexpr int kMinSampleRate = 1000;    // Hz
    static constexpr int kMaxSampleRate = 384000;  // Hz

    // Each returns null (and logs why) for a channel count other than 1 or 2, a sample rate out
    // of range, no frames, or a sample count that is not a whole number of frames. Non-finite
    // float samples are replaced by silence and logged; finite ones are clamped to -1..1.
    static AudioClipPtr fromPcm16(std::span<const int16_t> interleaved, int channels,
                                  int sampleRate, std::string name);
    static AudioClipPtr fromFloat(std::span<const float> interleaved, int channels, int sampleRate,
                                  std::string name);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    size_t frameCount() const { return samples_.size() / size_t(channels_); }
    // Seconds of sound at a pitch of 1.
    double length() const { return double(frameCount()) / double(sampleRate_); }
    const std::vector<float>& samples() const { return samples_; }
    // The largest sample magnitude between two points of the clip, seconds at a pitch of 1,
    // read from a coarse envelope: it may take in up to one envelope block more on either side.
    // 0 outside the clip.
    float peakBetween(double fromSeconds, double toSeconds) const;
    float peak() const { return peak_; }
    static constexpr size_t kEnvelopeFrames = 256;  // frames per envelope block
    // Unique per clip over the process's life, never reused.
    uint64_t id() const { return id_; }

private:
    AudioClip(std::vector<float> samples, int channels, int sampleRate, std::string name);
    static bool checkLayout(size_t sampleCount, int channels, int sampleRate,
                            const std::string& name);

    std::vector<float> samples_;
    std::vector<float> envelope_;  // the peak of each block of kEnvelopeFrames frames
    float peak_ = 0.0f;
    int channels_;
    int sampleRate_;
    std::string name_;
    uint64_t id_;
};

}  // namespace gl
