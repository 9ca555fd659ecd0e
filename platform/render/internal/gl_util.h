#pragma once
// Small shared pieces of the GL passes (internal).
#include "platform/core/math.h"
#include "platform/render/internal/gl_shaders.h"

#include <array>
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

inline GLuint program(const std::array<GLuint, size_t(ShaderKind::Count)>& programs, ShaderKind k) {
    return programs[size_t(k)];
}

}  // namespace gl::internal
