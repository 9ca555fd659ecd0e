#pragma once
// The renderer's shader programs, written once for both OpenGL 3.3 core and OpenGL ES 3.0:
// only the version line differs, chosen when the context is known.
#include "platform/render/internal/gl_api.h"

namespace gl::internal {

// Lit*: the meshes; ShadowCaster*: their depth as the sun sees it; ShadowReceiver: the sun's
// shadows on the ground; Shadow: the contact shadows' discs.
enum class ShaderKind {
    Lit,
    LitMerged,
    ShadowCaster,
    ShadowCasterMerged,
    ShadowReceiver,
    Shadow,
    Particle,
    Line,
    Overlay,
    Count
};

// The linked program, or 0 (logged) when it does not compile.
GLuint buildProgram(ShaderKind kind, bool gles);

}  // namespace gl::internal
