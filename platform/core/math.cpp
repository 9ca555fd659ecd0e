/*
 * Converts between Euler angles and quaternions, and supplies colour blending and the angle
 * between vectors. The two conversions must agree on one order, Ry * Rx * Rz: quatFromEuler
 * composes it and eulerFromQuat reads the angles back from the elements of that product, so a
 * change to one needs the same change in the other. Angles are radians only inside the functions.
 */
#include "platform/core/math.h"

#include <cmath>

namespace gl {

Color lerp(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

Quat angleAxis(float degrees, const Vec3& axis) {
    // The axis may have any length except zero, which cannot be normalized.
    return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

Quat quatFromEuler(const Vec3& degrees) {
    const Quat qx = glm::angleAxis(degrees.x * kDegToRad, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(degrees.y * kDegToRad, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(degrees.z * kDegToRad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

namespace {
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // fmod keeps the sign, so -90 becomes 270 above. A tiny negative such as -1e-6 rounds to
    // exactly 360 once 360 is added, and this turns it into 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}
}  // namespace

Vec3 eulerFromQuat(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    // R = Ry * Rx * Rz; its element (row 1, column 2) is -sin(x).
    const glm::mat3 m = glm::mat3_cast(q);  // column-major: m[col][row]
    const float sinX = -m[2][1];
    float x, y, z;
    if (std::abs(sinX) > 0.99999f) {
        // Gimbal lock: heading and roll share one axis; put it all in the heading.
        x = std::copysign(90.0f, sinX);
        y = std::atan2(-m[0][2], m[0][0]) * kRadToDeg;
        z = 0.0f;
    } else {
        x = std::asin(sinX) * kRadToDeg;
        y = std::atan2(m[2][0], m[2][2]) * kRadToDeg;
        z = std::atan2(m[0][1], m[1][1]) * kRadToDeg;
    }
    return {wrapDegrees(x), wrapDegrees(y), wrapDegrees(z)};
}

float angleBetween(const Vec3& from, const Vec3& to) {
    const float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
    const float c = glm::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
    return std::acos(c) * kRadToDeg;
}

}  // namespace gl
