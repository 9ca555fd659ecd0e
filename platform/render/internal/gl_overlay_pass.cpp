// The overlay pass: the interface's quads in order on top, with its images as textures.
#include "platform/render/internal/gl_renderer.h"

#include "platform/render/internal/gl_util.h"

#include "platform/core/log.h"
#include "platform/render/overlay.h"

#include <algorithm>

namespace gl::internal {

// Draws the interface's quads in list order over the frame, keeping one GL texture per image id
// between frames. Drawing first drops textures the overlay no longer backs, then resolves a
// texture for each quad, then uploads all vertices once and draws them in runs. A cached texture
// is uploaded again only when its image's version differs, so changed pixels need a changed
// version to show. Id 0 and unusable images use the white texture.
GLuint GlRenderer::overlayTexture(const Overlay& overlay, uint32_t imageId) {
    if (imageId == 0) return whiteTexture_;
    const OverlayImage* image = overlay.image(imageId);
    // glTexImage2D reads width * height * 4 bytes whatever the vector holds, so a 64 by 32 image
    // must have exactly 8192.
    const bool valid = image && image->width > 0 && image->height > 0 &&
                       image->rgba.size() == size_t(image->width) * size_t(image->height) * 4;
    if (!valid) {
        // Each bad id is logged once, not every frame, until another overlay takes over.
        if (std::find(missingImagesLogged_.begin(), missingImagesLogged_.end(), imageId) ==
            missingImagesLogged_.end()) {
            missingImagesLogged_.push_back(imageId);
            logLine(concat("Overlay: image ", imageId,
                           image ? " has the wrong pixel count" : " does not exist",
                           "; drawn as a plain colour"));
        }
        return whiteTexture_;
    }
    CachedTexture& cached = textures_[imageId];
    if (cached.texture && cached.version == image->version) return cached.texture;
    if (!cached.texture) glGenTextures(1, &cached.texture);
    glBindTexture(GL_TEXTURE_2D, cached.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image->rgba.data());
    // GL's default minifying filter expects mipmaps, and with only level 0 uploaded the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    cached.version = image->version;
    return cached.texture;
}

void GlRenderer::drawOverlay(const Overlay& overlay, int width, int height) {
    // Ids belong to one overlay, so the same number in another may mean a different image. The
    // cache is dropped when the overlay's address changes.
    if (&overlay != cachedOverlay_) {
        for (auto& [id, t] : textures_) glDeleteTextures(1, &t.texture);
        textures_.clear();
        missingImagesLogged_.clear();
        cachedOverlay_ = &overlay;
    }
    // Images the interface has removed give their textures back.
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Done before the return for an empty quad list, so textures are freed even when nothing
        // is drawn.
        if (!overlay.image(it->first)) {
            glDeleteTextures(1, &it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    const std::vector<OverlayQuad>& quads = overlay.quads();
    if (quads.empty()) return;
    std::vector<OverlayVertex> vertices;
    vertices.reserve(quads.size() * 6);
    for (const OverlayQuad& q : quads) {
        const Vec4 c = toVec(q.color);
        const OverlayVertex v[4] = {{q.corners[0], q.uv[0], c},
                                    {q.corners[1], q.uv[1], c},
                                    {q.corners[2], q.uv[2], c},
                                    {q.corners[3], q.uv[3], c}};
        // Corners must run round the quad in order for these two triangles to fill it. Quad i
        // takes the six vertices from i * 6, which the draw calls below count on.
        vertices.insert(vertices.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
    }
    const GLuint prog = program(programs_, ShaderKind::Overlay);
    glUseProgram(prog);
    glUniform2f(glGetUniformLocation(prog, "uScreen"), float(width), float(height));
    glUniform1i(glGetUniformLocation(prog, "uImage"), 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    // With culling off, quads show whichever way their corners wind.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Textures first (an upload must not happen between binding the buffer and drawing).
    std::vector<GLuint> textures(quads.size());
    for (size_t i = 0; i < quads.size(); ++i) textures[i] = overlayTexture(overlay, quads[i].image);
    glBindVertexArray(overlayVao_);
    overlayVbo_.fill(GL_ARRAY_BUFFER, vertices.data(), vertices.size() * sizeof(OverlayVertex));
    pointOverlayAttributes();
    // Runs of quads on one image go in one call; drawing order is kept.
    size_t start = 0;
    // Textures 5, 5, 7, 5 take three draws: the last 5 stays apart, since joining it to the first
    // two would put it under the 7. Textures are compared, not ids, so plain quads and those with
    // missing images can share a run.
    while (start < quads.size()) {
        size_t end = start + 1;
        while (end < quads.size() && textures[end] == textures[start]) ++end;
        glBindTexture(GL_TEXTURE_2D, textures[start]);
        // A run of quads 2 to 4 starts at vertex 12 and covers 18.
        glDrawArrays(GL_TRIANGLES, GLint(start * 6), GLsizei((end - start) * 6));
        countDraw(int((end - start) * 2));
        start = end;
    }
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace gl::internal
