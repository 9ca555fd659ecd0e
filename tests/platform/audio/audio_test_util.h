/*
 * Makes sine clips of known pitch and level, and measures buffers by sign changes and by peak.
 */
#pragma once
#include "platform/audio/audio_clip.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace gl::test {

inline AudioClipPtr sineClip(float hz, double seconds, int rate = 44100, float amplitude = 0.5f) {
    std::vector<float> s(size_t(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * float(std::sin(2.0 * std::numbers::pi * hz * double(i) / rate));
    return AudioClip::fromFloat(s, 1, rate, "sine");
}

// Sign changes of one channel of an interleaved buffer (`stride` samples per frame).
inline int zeroCrossings(const std::vector<float>& samples, size_t stride = 1, size_t skip = 0) {
    int count = 0;
    for (size_t i = skip + stride; i < samples.size(); i += stride)
        if ((samples[i - stride] < 0.0f) != (samples[i] < 0.0f)) ++count;
    return count;
}

// Returns 0 for an empty buffer.
inline float peak(const std::vector<float>& samples) {
    float p = 0.0f;
    for (float s : samples) p = std::max(p, std::abs(s));
    return p;
}

}  // namespace gl::test
