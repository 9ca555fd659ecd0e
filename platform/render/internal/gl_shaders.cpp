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

// The colour grade, as gradeColor() does it on the CPU for the sky: exposure, an S-curve about
// mid-grey for contrast, then saturation about the colour's luma.
constexpr const char kGrade[] = R"(
uniform vec3 uGrade;
vec3 grade(vec3 c) {
    c = clamp(c * uGrade.x, 0.0, 1.0);
    c = mix(c, c * c * (3.0 - 2.0 * c), uGrade.y);
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    return clamp(mix(vec3(luma), c, uGrade.z), 0.0, 1.0);
}
)";

// Instance attributes: model matrix columns at 2..5, colour at 6, emission (rgb) and highlight
// (w) at 7. Normals go through m * (n / s^2), the inverse transpose of a rotation-and-scale.
// Diffuse light only, so lighting the corners and blending across the face looks the same as
// lighting every pixel, while a software rasteriser shades each pixel with one interpolated
// colour instead of three vectors and the light sum. Fog and the grade are done at the corners
// too. The sun's shadows are laid over the ground afterwards (kShadowReceiver).
constexpr const char kVertexLight[] = R"(
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform vec3 uForward;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, 1 / (end - start), amount
out vec4 vShade;
vec3 finish(vec3 light, vec4 color, float highlight, float fog, vec3 glow) {
    vec3 c = mix(color.rgb * light, vec3(1.0), highlight);
    return grade(mix(c, uFogColor, fog) + glow);
}
void lightVertex(vec3 world, vec3 normal, vec4 color, vec4 emission) {
    vec3 n = normalize(normal);
    float sun = max(dot(n, uToSun), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    float fog = clamp((dot(world - uEye, uForward) - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
    // The highlight brightens towards white: the "this one is next" cue.
    float highlight = clamp(emission.a, 0.0, 1.0) * 0.35;
    // Emission is not lit and shows through most of the fog, so lava and signals glow.
    vec3 glow = emission.rgb * (1.0 - 0.5 * fog);
    vShade = vec4(finish(ambient + uSunColor * sun, color, highlight, fog, glow), color.a);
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
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    mat3 m = mat3(model);
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec4 world = model * vec4(aPosition, 1.0);
    lightVertex(world.xyz, m * (aNormal / max(s2, vec3(1e-8))), iColor, iEmission);
    gl_Position = uViewProjection * world;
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
void main() {
    lightVertex(aPosition, aNormal, iColor, iEmission);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)",
                               kLitFragment, kVertexLight};

// Depth only, seen from the sun: instanced copies and merged batches.
constexpr const char kDepthOnlyFragment[] = R"(
void main() {
}
)";

// The ground's share of the sun's shadows, drawn over the lit ground in quads round the
// casters' shadows only (shadow_cover.h): the ground is most of the picture, and a software
// rasteriser pays for a shadow map look-up at every pixel it draws, in shadow or not. A quad
// multiplies the ground by how much darker it is in shadow (its light in shadow over in sun,
// faded by the fog as the ground is; the grade's mild curve is left out), as far as the map
// says the sun is hidden: two filtered looks a texel apart either way, each the percentage of
// the four texels round it that see the sun, so a shadow's edge fades over about three texels
// (a quarter of a scene unit at the levels' view).
constexpr Source kShadowReceiver = {"shadow receiver", R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iRect;  // the ground's x and z: min x, min z, max x, max z
uniform mat4 uViewProjection;
uniform float uGroundHeight;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform float uSunShadowStrength;
uniform vec3 uEye;
uniform vec3 uForward;
uniform vec3 uFog;  // start, 1 / (end - start), amount
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vShadowed;
out vec3 vShadowCoord;
void main() {
    vec2 t = aCorner + 0.5;
    vec3 world = vec3(mix(iRect.x, iRect.z, t.x), uGroundHeight, mix(iRect.y, iRect.w, t.y));
    float sun = max(uToSun.y, 0.0);
    vec3 lit = uSkyAmbient + uSunColor * sun;
    vec3 shaded = uSkyAmbient + uSunColor * (sun * (1.0 - uSunShadowStrength));
    float fog = clamp((dot(world - uEye, uForward) - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
    vShadowed = mix(shaded / max(lit, vec3(1e-4)), vec3(1.0), fog);
    vShadowCoord = (uShadowMatrix * vec4(world + vec3(0.0, uShadowNormalOffset, 0.0), 1.0)).xyz;
    // Lifted a little, so it also lies over flat things laid on the ground (mats, carpets).
    gl_Position = uViewProjection * vec4(world + vec3(0.0, 0.04, 0.0), 1.0);
}
)",
                                    R"(
in vec3 vShadowed;
in vec3 vShadowCoord;
uniform highp sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
out vec4 fragColor;
void main() {
    vec2 d = uShadowTexel;
    float sunlit = texture(uShadowMap, vec3(vShadowCoord.xy - d, vShadowCoord.z)) +
                   texture(uShadowMap, vec3(vShadowCoord.xy + d, vShadowCoord.z));
    fragColor = vec4(mix(vShadowed, vec3(1.0), sunlit * 0.5), 1.0);
}
)"};

constexpr Source kShadowCaster = {"shadow caster", R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)",
                                  kDepthOnlyFragment};

constexpr Source kShadowCasterMerged = {"shadow caster merged", R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)",
                                        kDepthOnlyFragment};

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
    vColor = vec4(grade(iColor.rgb), iColor.a);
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
    vColor = vec4(grade(aColor.rgb), aColor.a);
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

const Source& sourceOf(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit:
            return kLit;
        case ShaderKind::LitMerged:
            return kLitMerged;
        case ShaderKind::ShadowCaster:
            return kShadowCaster;
        case ShaderKind::ShadowReceiver:
            return kShadowReceiver;
        case ShaderKind::ShadowCasterMerged:
            return kShadowCasterMerged;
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
    const std::string header =
        gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    const GLuint vs =
        compile(GL_VERTEX_SHADER, header + kGrade + s.vertexPrelude + s.vertex, s.name);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, header + s.fragment, s.name);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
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
