#pragma once
// A keyframed 3D value over time (a local position, Euler angles or a scale).
#include "platform/core/math.h"

#include <string>
#include <vector>

namespace gl {

enum class Interpolation {
    Linear,  // straight lines between keys
    Smooth,  // eased through the keys: flat at the ends and at turning points, no overshoot
};

struct Vec3Key {
    float time = 0.0f;  // s from the start of the clip
    Vec3 value{0.0f};
};

struct KeyframeTrack {
    std::vector<Vec3Key> keys;  // ascending times
    Interpolation interpolation = Interpolation::Linear;

    // Before the first key: its value; after the last: the last's. Needs at least one key.
    Vec3 sample(float time) const;
    // "" when usable, otherwise what is wrong.
    std::string problem() const;
};

}  // namespace gl
