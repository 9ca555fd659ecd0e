/*
 * Evaluates a keyed 3D curve at a given time and tells whether its keys are usable. sample() holds
 * the end values outside the keyed range, finds the bracketing pair by binary search, then blends
 * linearly or with a cubic whose slopes come from smoothSlope(). The search relies on the finite,
 * ascending times that problem() checks; sample() does not check them itself, so a track should
 * pass problem() first.
 */
#include "platform/anim/keyframe_track.h"

#include <algorithm>
#include <cmath>

namespace gl {

namespace {

// The slope at key i for smooth curves, per axis: the neighbours' average slope, flattened
// where the curve turns and at both ends. sample() then limits it per segment.
float smoothSlope(const std::vector<Vec3Key>& keys, size_t i, int axis) {
    if (i == 0 || i + 1 >= keys.size()) return 0.0f;
    const float before = keys[i].value[axis] - keys[i - 1].value[axis];
    const float after = keys[i + 1].value[axis] - keys[i].value[axis];
    // Values 0, 2, 1 give 2 * -1 = -2, so the peak gets a level slope.
    if (before * after <= 0.0f) return 0.0f;
    return (keys[i + 1].value[axis] - keys[i - 1].value[axis]) /
           (keys[i + 1].time - keys[i - 1].time);
}

}  // namespace

Vec3 KeyframeTrack::sample(float time) const {
    if (keys.empty()) return Vec3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // With ordered keys and a finite time, the early returns leave a result past the first key and
    // before the end, so i and i + 1 both exist. Of keys sharing a time the last becomes `a`:
    // times 0, 1, 1, 2 sampled at 1 give i = 2.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Vec3Key& k) { return t < k.time; });
    const size_t i = size_t(next - keys.begin()) - 1;
    const Vec3Key& a = keys[i];
    const Vec3Key& b = keys[i + 1];
    const float span = b.time - a.time;
    const float u = span > 0.0f ? (time - a.time) / span : 1.0f;
    if (interpolation == Interpolation::Linear) return a.value + (b.value - a.value) * u;

    // Cubic Hermite between the two keys.
    const float u2 = u * u, u3 = u2 * u;
    const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u;
    const float h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    Vec3 out;
    for (int axis = 0; axis < 3; ++axis) {
        float m0 = smoothSlope(keys, i, axis);
        float m1 = smoothSlope(keys, i + 1, axis);
        // Fritsch-Carlson: slopes too steep for this segment would swing it past its keys.
        const float secant = span > 0.0f ? (b.value[axis] - a.value[axis]) / span : 0.0f;
        // A level segment has no ratio to divide by; zero slopes keep it flat.
        if (secant == 0.0f) {
            m0 = m1 = 0.0f;
        } else {
            const float alpha = m0 / secant, beta = m1 / secant;
            const float sum = alpha * alpha + beta * beta;
            // Slopes 3 and 4 over a secant of 1 give sum 25 and tau 0.6, so they shrink to 1.8 and
            // 2.4.
            if (sum > 9.0f) {
                const float tau = 3.0f / std::sqrt(sum);
                m0 = tau * alpha * secant;
                m1 = tau * beta * secant;
            }
        }
        // Slopes are per second while u runs 0..1, hence the factor span.
        out[axis] = h00 * a.value[axis] + h10 * span * m0 + h01 * b.value[axis] + h11 * span * m1;
    }
    return out;
}

std::string KeyframeTrack::problem() const {
    if (keys.empty()) return "no keys";
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!std::isfinite(keys[i].time) || !isFinite(keys[i].value))
            return "key " + std::to_string(i) + " is not a finite number";
        // Equal times pass, so two keys at one time can make a step.
        if (i > 0 && keys[i].time < keys[i - 1].time)
            return "key " + std::to_string(i) + " comes before the key ahead of it";
    }
    return {};
}

}  // namespace gl
