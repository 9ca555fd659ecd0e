/*
 * Solves the projectile equation for launch speed, then splits that speed into a horizontal
 * heading and a vertical part; only gravity's length is used, with y as up.
 */
#include "platform/physics/launch_velocity.h"

#include <cmath>

namespace gl {

std::optional<Vec3> launchVelocity(const Vec3& from, const Vec3& to, float angleDegrees,
                                   const Vec3& gravity) {
    if (!isFinite(from) || !isFinite(to) || !isFinite(angleDegrees) || !isFinite(gravity))
        return std::nullopt;
    const float g = glm::length(gravity);
    if (!(g > 0.0f)) return std::nullopt;
    const Vec3 flat(to.x - from.x, 0.0f, to.z - from.z);
    const float d = glm::length(flat);
    const float theta = angleDegrees * kDegToRad;
    const float h = from.y - to.y;  // positive when the target lies lower
    // With g 10, d 10, h 0 and 45 degrees, the root is sqrt(500 / 10) = 7.07 and dividing by the
    // cosine gives 10.
    const float v =
        (1.0f / std::cos(theta)) * std::sqrt((0.5f * g * d * d) / (d * std::tan(theta) + h));
    // A negative radicand or 0/0 arrives here as NaN.
    if (!isFinite(v)) return std::nullopt;
    if (d == 0.0f) return Vec3(0.0f);
    const Vec3 heading = flat / d;
    const Vec3 velocity = heading * (v * std::cos(theta)) + Vec3(0.0f, v * std::sin(theta), 0.0f);
    if (!isFinite(velocity)) return std::nullopt;
    return velocity;
}

}  // namespace gl
