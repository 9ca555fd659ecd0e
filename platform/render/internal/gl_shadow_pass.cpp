// The sun's shadow map: the casting batches' depth as the sun sees them, and the lit programs'
// light uniforms that read it.
#include "platform/render/internal/gl_renderer.h"

#include "platform/render/internal/gl_util.h"
#include "platform/render/internal/shadow_cover.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace gl::internal {

namespace {

// The band of heights the map covers, from the ground up (scene units): shadows that fall on
// the ground and on what stands on it. Above it surfaces are lit as if in the open.
constexpr float kBandBelowGround = 1.0f, kBandAboveGround = 12.0f;
// Height above the band from which casters still reach into it (scene units).
constexpr float kCasterReach = 40.0f;
// The ground's shadow quads are joined on a grid of this many scene units, at the finest.
constexpr float kReceiverCell = 0.25f;

}  // namespace

void GlRenderer::setShadows(bool on) {
    shadowsOn_ = on;
    if (!on) releaseShadowMap();
}

bool GlRenderer::ensureShadowMap() {
    if (shadowMap_) return true;
    if (shadowMapBroken_) return false;
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Compared as it is read, with the four texels round the point blended: filtered shadows.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
    if (!complete) {
        logLine("Renderer: the shadow map's frame buffer is incomplete; drawing without shadows");
        releaseShadowMap();
        shadowMapBroken_ = true;
    }
    return complete;
}

void GlRenderer::releaseShadowMap() {
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
    shadowFbo_ = shadowMap_ = 0;
}

std::optional<ShadowFit> GlRenderer::drawShadowMap(const Batches& batches,
                                                   std::span<const size_t> offsets,
                                                   IndexRange indices, const Mat4& viewProjection,
                                                   Vec3 toSun, const Lighting& lighting) {
    if (!ensureShadowMap()) return std::nullopt;
    const ShadowFit fit =
        fitShadowToView(viewProjection, toSun, lighting.groundHeight - kBandBelowGround,
                        lighting.groundHeight + kBandAboveGround, kCasterReach, kShadowMapSize);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    // Pushed a little away from the sun, so the far side of a thin part does not shade the
    // lit side it is close behind.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 2.0f);
    const GLuint prog =
        program(programs_, merged_ ? ShaderKind::ShadowCasterMerged : ShaderKind::ShadowCaster);
    glUseProgram(prog);
    glUniformMatrix4fv(glGetUniformLocation(prog, "uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(fit.viewProjection));
    if (merged_) {
        // The faces turned away from the sun were picked on the CPU.
        if (indices.casterCount > 0) {
            glBindVertexArray(mergedVao_);
            glDrawElements(GL_TRIANGLES, GLsizei(indices.casterCount), GL_UNSIGNED_INT,
                           byteOffset(indices.casterOffset * sizeof(uint32_t)));
            ++stats_.shadowMapDrawCalls;
        }
    } else {
        // The sun's view does not mirror: a face turned towards it arrives counter-clockwise,
        // and those are the ones left out.
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        glCullFace(GL_FRONT);
        for (size_t mesh = 0; mesh < kMeshes; ++mesh) {
            const size_t b = kCasting * kMeshes + mesh;
            if (batches[b].empty()) continue;
            const MeshBuffers& buffers = meshes_[mesh / kKinds][mesh % kKinds];
            glBindVertexArray(buffers.vao);
            pointInstanceAttributes(offsets[b]);
            const auto count = GLsizei(batches[b].size());
            glDrawElementsInstanced(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                    count);
            ++stats_.shadowMapDrawCalls;
        }
        glDisable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // A software rasteriser starts on the map while the camera's batches are set up.
    if (merged_) glFlush();
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
    glViewport(0, 0, targetWidth_, targetHeight_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glActiveTexture(GL_TEXTURE0);
    return fit;
}

void GlRenderer::drawShadowReceivers(const Camera& camera, const Mat4& viewProjection,
                                     const Lighting& lighting, const ShadowFit& fit) {
    coverOnce(footprints_, kReceiverCell, receiverCover_, coverCells_);
    if (receiverCover_.empty()) return;
    const GLuint prog = program(programs_, ShaderKind::ShadowReceiver);
    glUseProgram(prog);
    glUniformMatrix4fv(glGetUniformLocation(prog, "uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform1f(glGetUniformLocation(prog, "uGroundHeight"), lighting.groundHeight);
    setLightUniforms(prog, camera, lighting, &fit);
    glBindVertexArray(shadowVao_);
    receiverVbo_.fill(GL_ARRAY_BUFFER, receiverCover_.data(), receiverCover_.size() * sizeof(Vec4));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vec4), byteOffset(0));
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(Vec4), byteOffset(0));  // unread
    // Multiplied into what is there, only where the ground shows.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glDepthMask(GL_FALSE);
    const auto count = GLsizei(receiverCover_.size());
    glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, count);
    countDraw(2 * count);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlRenderer::setLightUniforms(GLuint prog, const Camera& camera, const Lighting& lighting,
                                  const ShadowFit* fit) {
    const auto uniform = [prog](const char* name) { return glGetUniformLocation(prog, name); };
    const auto colour = [&](const char* name, Color c, float scale = 1.0f) {
        glUniform3f(uniform(name), c.r * scale, c.g * scale, c.b * scale);
    };
    const Vec3 toSun = towardsSun(lighting);
    const float sun = std::isfinite(lighting.sunIntensity) ? lighting.sunIntensity : 0.0f;
    glUniform3f(uniform("uToSun"), toSun.x, toSun.y, toSun.z);
    colour("uSunColor", lighting.sunColor, sun);
    colour("uSkyAmbient", lighting.skyAmbient);
    colour("uGroundAmbient", lighting.groundAmbient);
    glUniform1f(uniform("uSunShadowStrength"), std::clamp(lighting.sunShadowStrength, 0.0f, 1.0f));
    const Vec3 eye = camera.transform().position(), forward = camera.transform().forward();
    glUniform3f(uniform("uEye"), eye.x, eye.y, eye.z);
    glUniform3f(uniform("uForward"), forward.x, forward.y, forward.z);
    colour("uFogColor", camera.backgroundColor());
    const float span = lighting.fogEnd - lighting.fogStart;
    const float amount = std::isfinite(lighting.fogAmount) && span > 1e-3f
                             ? std::clamp(lighting.fogAmount, 0.0f, 1.0f)
                             : 0.0f;
    glUniform3f(uniform("uFog"), lighting.fogStart, amount > 0.0f ? 1.0f / span : 0.0f, amount);
    setGradeUniform(prog, lighting);
    if (!fit) return;
    // Clip space to texture coordinates and depth, 0..1.
    const Mat4 toTexture =
        glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    const Mat4 shadowMatrix = toTexture * fit->viewProjection;
    glUniformMatrix4fv(uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    glUniform1f(uniform("uShadowNormalOffset"), fit->texelSize * 1.5f);
    glUniform1i(uniform("uShadowMap"), 1);
    const float texel = 1.0f / float(kShadowMapSize);
    glUniform2f(uniform("uShadowTexel"), texel, texel);
}

}  // namespace gl::internal
