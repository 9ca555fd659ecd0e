#pragma once
// Small shared pieces of the GL passes (internal).
#include "platform/core/math.h"
#include "platform/render/internal/gl_shaders.h"
#include "platform/render/render_system.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace gl::internal {

struct ParticleInstance {
    Vec4 centreSize;
    Vec4 color;
};

struct LineVertex {
    Vec3 position;
    Vec4 color;
    Vec2 dash;  // (distance in dash repeats, dashed flag)
};

struct OverlayVertex {
    Vec2 pixel;
    Vec2 uv;
    Vec4 color;
};

inline Vec4 toVec(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// A buffer offset in the form the attribute calls take.
inline const void* byteOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Towards the sun, unit length; straight up when the direction given is unusable.
inline Vec3 towardsSun(const Lighting& lighting) {
    const Vec3 toSun = -lighting.sunDirection;
    return glm::dot(toSun, toSun) > 1e-12f && isFinite(toSun) ? glm::normalize(toSun)
                                                              : Vec3(0, 1, 0);
}

// Whether the sun's shadows would show at all.
inline bool sunShadowsCast(const Lighting& lighting) {
    return lighting.sunIntensity > 0.0f && lighting.sunShadowStrength > 0.0f &&
           std::isfinite(lighting.sunIntensity) && std::isfinite(lighting.sunShadowStrength);
}

// Exposure, contrast and saturation, in the range the grade takes.
inline Vec3 gradeParameters(const Lighting& lighting) {
    const auto finite = [](float v, float fallback) { return std::isfinite(v) ? v : fallback; };
    return {std::clamp(finite(lighting.exposure, 1.0f), 0.0f, 4.0f),
            std::clamp(finite(lighting.contrast, 0.0f), -1.0f, 1.0f),
            std::clamp(finite(lighting.saturation, 1.0f), 0.0f, 2.0f)};
}

inline void setGradeUniform(GLuint prog, const Lighting& lighting) {
    const Vec3 g = gradeParameters(lighting);
    glUniform3f(glGetUniformLocation(prog, "uGrade"), g.x, g.y, g.z);
}

inline GLuint program(const std::array<GLuint, size_t(ShaderKind::Count)>& programs, ShaderKind k) {
    return programs[size_t(k)];
}

}  // namespace gl::internal
