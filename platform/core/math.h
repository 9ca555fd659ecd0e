#pragma once
// The maths vocabulary of the engine layer. Axes: +x right, +y up, +z forward (the world's
// forward axis is (0, 0, 1)); angles that the game reads or writes are in degrees.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gl {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// A linear RGBA colour, each channel 0..1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }

    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    friend bool operator==(const Color&, const Color&) = default;
};

Color lerp(const Color& from, const Color& to, float t);  // unclamped

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

// Rotation from Euler angles in degrees, applied about z, then x, then y (the order the content's
// angles are authored in: roll, pitch, then heading).
Quat quatFromEuler(const Vec3& degrees);
// The inverse: each angle in [0, 360).
Vec3 eulerFromQuat(const Quat& q);
Quat angleAxis(float degrees, const Vec3& axis);
// The unsigned angle between two vectors in degrees; 0 when either is (nearly) zero length.
float angleBetween(const Vec3& from, const Vec3& to);

inline bool isFinite(float v) {
    return v - v == 0.0f;
}
inline bool isFinite(const Vec3& v) {
    return isFinite(v.x) && isFinite(v.y) && isFinite(v.z);
}

}  // namespace gl
