#pragma once
// The renderer's shader programs, written once for both OpenGL 3.3 core and OpenGL ES 3.0:
// only the version line differs, chosen when the context is known.
#include "platform/render/internal/gl_api.h"

namespace gl::internal {

enum class ShaderKind { Lit, LitMerged, Shadow, Particle, Line, Overlay, Count };

// The linked program, or 0 (logged) when it does not compile.
GLuint buildProgram(ShaderKind kind, bool gles);

}  // namespace gl::internal
