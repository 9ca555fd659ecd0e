/*
 * Validates a clip, maps a play position to clip-local time and samples its curves there.
 * problem() should return "" first, since the other two rely on a positive length and usable
 * tracks. sampleAt() writes its cache from a const method without a lock, so threads must not call
 * it on one clip at once.
 */
#include "platform/anim/animation_clip.h"

#include "platform/core/bit_cast.h"
#include "platform/core/log.h"

#include <cmath>
#include <cstdint>

namespace gl {

std::string AnimationClip::problem() const {
    // NaN passes every comparison as false, so isfinite has to catch it.
    if (!std::isfinite(length) || length <= 0.0f)
        return concat("length ", length, " s (it must be > 0)");
    for (size_t i = 0; i < curves.size(); ++i)
        if (std::string why = curves[i].track.problem(); !why.empty())
            return concat("curve ", i, " (\"", curves[i].path, "\"): ", why);
    for (size_t i = 0; i < events.size(); ++i) {
        const AnimationEvent& e = events[i];
        if (!std::isfinite(e.time) || e.time < 0.0f || e.time > length)
            return concat("event ", i, " (", e.operation, ") at ", e.time,
                          " s lies outside the clip");
        if (e.operation.empty()) return concat("event ", i, " names no operation");
    }
    return {};
}

float AnimationClip::localTime(double played) const {
    if (played <= 0.0) return 0.0f;
    if (!loop) return played >= length ? length : float(played);
    // With length 2, played 5 gives 1, and exactly 4 gives 0, not 2.
    return float(std::fmod(played, double(length)));
}

const AnimationClip::Sample& AnimationClip::sampleAt(float time) const {
    if (keptSamples.empty()) keptSamples.resize(size_t(1) << kKeptSampleSlotBits);
    // Fibonacci hashing of the time's bits: neighbouring phases land far apart.
    const uint32_t bits = bitCast<uint32_t>(time);
    // The product wraps at 32 bits; shifting right by 22 keeps the top 10, giving 0..1023.
    const size_t slot = size_t((bits * 2654435769u) >> (32 - kKeptSampleSlotBits));
    Sample& sample = keptSamples[slot];
    // Without valid, an unfilled slot's default time 0 would match a request for time 0.
    if (sample.valid && sample.time == time) return sample;
    sample.valid = true;
    sample.time = time;
    sample.values.resize(curves.size());
    sample.rotations.resize(curves.size());
    for (size_t c = 0; c < curves.size(); ++c) {
        sample.values[c] = curves[c].track.sample(time);
        sample.rotations[c] = curves[c].property == AnimatedProperty::LocalEulerAngles
                                  ? quatFromEuler(sample.values[c])
                                  : Quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return sample;
}

}  // namespace gl
