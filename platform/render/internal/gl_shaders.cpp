/*
 * Holds the GLSL text of each drawing pass and turns it into linked programs. buildProgram() looks
 * up the Source for a kind, puts the version header and any shared functions in front of its
 * stages, compiles both and links them. A failure at any step is logged under the Source's name
 * and ends as 0, with the shader objects freed. The attribute locations in the text are a contract
 * with the renderer's vertex arrays, so the two must change together.
 */
#include "platform/render/internal/gl_shaders.h"

#include "platform/core/log.h"

#include <string>

namespace gl::internal {

namespace {

// The text of one program without its version line, which depends on the context. The name appears
// only in log messages.
struct Source {
    const char* name;
    const char* vertex;
    const char* fragment;
    const char* vertexPrelude = "";  // shared functions the vertex stage calls
};

// Instance attributes: model matrix columns at 2..5, colour at 6, emission (rgb) and highlight
// (w) at 7. Normals go through m * (n / s^2), the inverse transpose of a rotation-and-scale.
// Diffuse light only, so lighting the corners and blending across the face looks the same as
// lighting every pixel, while a software rasteriser shades each pixel with one interpolated
// colour instead of three vectors and the light sum.
constexpr const char kVertexLight[] = R"(
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
vec4 lightVertex(vec3 normal, vec4 color, vec4 emission) {
    vec3 n = normalize(normal);
    float sun = max(dot(n, uToSun), 0.0);
    vec3 lit = color.rgb * (uAmbient + uSunColor * sun);
    // The highlight brightens towards white: the "this one is next" cue.
    lit = mix(lit, vec3(1.0), clamp(emission.a, 0.0, 1.0) * 0.35);
    return vec4(lit + emission.rgb, color.a);
}
)";

// Lighting is finished by the time a fragment runs. Emission can push the colour above 1; the
// 8-bit colour buffer clamps it on writing.
constexpr const char kLitFragment[] = R"(
in vec4 vShade;
out vec4 fragColor;
void main() {
    fragColor = vShade;
}
)";

// s2 holds the squared length of each matrix column. With a scale of 2 along x it is 4 there, so a
// normal's x of 1 becomes 0.25 and, after m, 0.5: the 1/2 that the inverse transpose gives. The
// floor of 1e-8 avoids dividing by zero for a part flattened to nothing along an axis. The length
// is left uneven because lightVertex() normalises it.
constexpr Source kLit = {"lit", R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;
uniform mat4 uViewProjection;
out vec4 vShade;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    mat3 m = mat3(model);
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vShade = lightVertex(m * (aNormal / max(s2, vec3(1e-8))), iColor, iEmission);
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)",
                         kLitFragment, kVertexLight};

// Merged batches arrive in world space already, normals and all: the cheapest vertex stage.
constexpr Source kLitMerged = {"lit merged", R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;
uniform mat4 uViewProjection;
out vec4 vShade;
void main() {
    vShade = lightVertex(aNormal, iColor, iEmission);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)",
                               kLitFragment, kVertexLight};

// A disc on the ground: corner in -0.5..0.5, instance (centre xyz, radius), strength.
constexpr Source kShadow = {"shadow", R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iDisc;
layout(location = 2) in float iStrength;
uniform mat4 uViewProjection;
out vec2 vLocal;
out float vStrength;
void main() {
    vLocal = aCorner * 2.0;
    vStrength = iStrength;
    vec3 world = iDisc.xyz + vec3(aCorner.x, 0.0, aCorner.y) * (2.0 * iDisc.w);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)",
                            R"(
in vec2 vLocal;
in float vStrength;
out vec4 fragColor;
void main() {
    float d = length(vLocal);
    float a = vStrength * (1.0 - smoothstep(0.25, 1.0, d));
    fragColor = vec4(0.0, 0.0, 0.0, a);
}
)"};

// A camera-facing quad: instance (centre xyz, size), colour.
constexpr Source kParticle = {"particle", R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentreSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vLocal;
out vec4 vColor;
void main() {
    vLocal = aCorner * 2.0;
    vColor = iColor;
    vec3 offset = uCameraRight * aCorner.x + uCameraUp * aCorner.y;
    vec3 world = iCentreSize.xyz + offset * iCentreSize.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)",
                              R"(
in vec2 vLocal;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float a = 1.0 - smoothstep(0.7, 1.0, length(vLocal));
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)"};

// Line ribbons: position, colour, distance along the line in dash repeats, dashed flag.
constexpr Source kLine = {"line", R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aDash;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vDash;
void main() {
    vColor = aColor;
    vDash = aDash;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)",
                          R"(
in vec4 vColor;
in vec2 vDash;
out vec4 fragColor;
void main() {
    if (vDash.y > 0.5 && fract(vDash.x) >= 0.5) discard;
    fragColor = vColor;
}
)"};

// Maps pixels to clip space, where each axis runs from -1 to 1: on a 1920-wide screen x = 480
// gives 480 / 1920 * 2 - 1 = -0.5. y is not flipped, so pixel 0 is the bottom edge and callers
// must supply positions that count upwards. The texture is multiplied by the vertex colour, which
// tints and fades it.
constexpr Source kOverlay = {"overlay", R"(
layout(location = 0) in vec2 aPixel;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPixel / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)",
                             R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uImage;
out vec4 fragColor;
void main() {
    fragColor = texture(uImage, vUv) * vColor;
}
)"};

// Each kind is named and there is no default label, so a compiler that warns about unhandled
// enumerators points here when a kind is added. Count is not a real program and falls to the
// overlay only so that every path returns.
const Source& sourceOf(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit:
            return kLit;
        case ShaderKind::LitMerged:
            return kLitMerged;
        case ShaderKind::Shadow:
            return kShadow;
        case ShaderKind::Particle:
            return kParticle;
        case ShaderKind::Line:
            return kLine;
        case ShaderKind::Overlay:
        case ShaderKind::Count:
            break;
    }
    return kOverlay;
}

// Returns the shader, which the caller must delete, or 0 after logging. GL copies the text during
// glShaderSource, so the string need not outlive the call.
GLuint compile(GLenum stage, const std::string& text, const char* name) {
    GLuint shader = glCreateShader(stage);
    const char* src = text.c_str();
    glShaderSource(shader, 1, &src, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Longer driver messages are cut to 1023 characters and a terminating zero.
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        logLine(concat("Shader ", name, (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)"),
                       " failed: ", log));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint buildProgram(ShaderKind kind, bool gles) {
    const Source& s = sourceOf(kind);
    // The version directive must come before everything else in the text, so the header always
    // goes first. ES has no default float precision in fragment shaders, hence the extra line
    // there.
    const std::string header =
        gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    // The prelude goes before the stage because GLSL needs a function declared before it is
    // called. Both stages are compiled before either is checked, so one run logs the errors of
    // both.
    const GLuint vs = compile(GL_VERTEX_SHADER, header + s.vertexPrelude + s.vertex, s.name);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, header + s.fragment, s.name);
    // One stage may have compiled while the other failed, and that one still has to be deleted.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion; it goes when the program does, so the
    // program is the one object left to own.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        logLine(concat("Shader ", s.name, " failed to link: ", log));
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace gl::internal
