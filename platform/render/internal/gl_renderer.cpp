// The renderer's set-up, frame loop, frame buffer and read-back; the passes live in
// gl_mesh_pass.cpp, gl_effects_pass.cpp and gl_overlay_pass.cpp.
#include "platform/render/internal/gl_renderer.h"

#include "platform/render/internal/gl_util.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace gl::internal {

// Owns the GL objects, draws each frame offscreen and hands it on. create builds the shaders,
// meshes and vertex arrays and then picks a batching mode, after which render runs once per frame.
// render sizes the buffers, draws the active cameras in depth order, possibly into a smaller scene
// buffer that is then stretched to full size, and puts the overlay on top. blitToWindow and
// readPixels both take their pixels from the full-size buffer. The assertion keeps LitInstance at
// 16 + 4 + 4 floats with no padding, which fills the six instance attributes 2 to 7.
static_assert(sizeof(LitInstance) == 24 * sizeof(float));

// Needs a current GL context, since init makes GL objects and the Auto choice asks the driver for
// its name. When init fails part-way, the unique_ptr destroys the half-built renderer, and the
// destructor copes with objects that were never made.
std::unique_ptr<GlRenderer> GlRenderer::create(bool gles) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    if (!r->init(gles)) return nullptr;
    r->setBatching(Batching::Auto);
    return r;
}

// Only Auto looks at the environment variable and the driver; an explicit mode is taken as given.
// An unrecognised value of the variable falls through to the driver check.
void GlRenderer::setBatching(Batching mode) {
    if (mode == Batching::Auto) {
        const char* forced = std::getenv("GIANTLEGS_BATCHING");
        if (forced && std::strcmp(forced, "instanced") == 0) {
            mode = Batching::Instanced;
        } else if (forced && std::strcmp(forced, "merged") == 0) {
            mode = Batching::Merged;
        } else {
            const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
            // glGetString returns null on failure, and a std::string must not be built from null.
            // An empty name matches no software rasteriser, so instancing is chosen.
            const std::string renderer = name ? name : "";
            const bool software = renderer.find("llvmpipe") != std::string::npos ||
                                  renderer.find("softpipe") != std::string::npos ||
                                  renderer.find("SwiftShader") != std::string::npos;
            mode = software ? Batching::Merged : Batching::Instanced;
        }
    }
    merged_ = mode == Batching::Merged;
}

// The shaders come first, so a failed build returns before any mesh is uploaded. Members not
// reached yet keep their zero names.
bool GlRenderer::init(bool gles) {
    gles_ = gles;
    for (size_t k = 0; k < programs_.size(); ++k) {
        programs_[k] = buildProgram(ShaderKind(k), gles);
        if (!programs_[k]) return false;
    }

    for (size_t level = 0; level < meshes_.size(); ++level)
        for (size_t p = 0; p < meshes_[level].size(); ++p) {
            const MeshData& data = primitiveMesh(Primitive(p), MeshDetail(level));
            MeshBuffers& m = meshes_[level][p];
            glGenVertexArrays(1, &m.vao);
            glGenBuffers(1, &m.vbo);
            glGenBuffers(1, &m.ebo);
            // The vertex array must be bound before what follows: it records the attribute
            // pointers, the buffer each one reads from and the element buffer binding, so a later
            // draw need only bind the vertex array.
            glBindVertexArray(m.vao);
            glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)),
                         data.vertices.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), byteOffset(0));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  byteOffset(offsetof(MeshVertex, normal)));
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
            // The indices are 16-bit, so draws from these buffers must use GL_UNSIGNED_SHORT, and
            // a primitive can address at most 65536 vertices. Merged batches keep 32-bit indices
            // instead.
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         GLsizeiptr(data.indices.size() * sizeof(uint16_t)), data.indices.data(),
                         GL_STATIC_DRAW);
            m.indexCount = GLsizei(data.indices.size());
            // Attributes 2 to 7 step once per instance rather than once per vertex. Only enabling
            // and divisor are fixed here; pointInstanceAttributes supplies the pointers, as they
            // depend on where a batch starts in the instance buffer.
            for (GLuint a = 2; a <= 7; ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribDivisor(a, 1);
            }
        }

    // A unit quad of corners shared by the shadow and particle programs.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    // Both triangles run counter-clockwise, (0,1,2) and (0,2,3), sharing the diagonal from corner
    // 0 to corner 2.
    const uint16_t quad[] = {0, 1, 2, 0, 2, 3};
    glGenBuffers(1, &cornerVbo_);
    glGenBuffers(1, &cornerEbo_);
    for (GLuint* vao : {&shadowVao_, &particleVao_}) {
        glGenVertexArrays(1, vao);
        glBindVertexArray(*vao);
        glBindBuffer(GL_ARRAY_BUFFER, cornerVbo_);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), byteOffset(0));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cornerEbo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
        // Attributes 1 and 2 carry per-instance data beside the per-vertex corner in attribute 0.
        // They have no pointer yet, so one must be set before drawing.
        glEnableVertexAttribArray(1);
        glVertexAttribDivisor(1, 1);
        glEnableVertexAttribArray(2);
        glVertexAttribDivisor(2, 1);
    }

    // Merged batches, lines and the overlay read per-frame buffers: their attributes are pointed
    // at each frame's buffer as it is filled.
    glGenVertexArrays(1, &mergedVao_);
    glBindVertexArray(mergedVao_);
    // The numbers match the instanced layout: position, normal, colour and emission. The model
    // matrix slots 2 to 5 stay off because merged vertices are already in world space.
    for (GLuint a : {0u, 1u, 6u, 7u}) glEnableVertexAttribArray(a);
    glGenVertexArrays(1, &lineVao_);
    glBindVertexArray(lineVao_);
    for (GLuint a : {0u, 1u, 2u}) glEnableVertexAttribArray(a);
    glGenVertexArrays(1, &overlayVao_);
    glBindVertexArray(overlayVao_);
    for (GLuint a : {0u, 1u, 2u}) glEnableVertexAttribArray(a);
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter reads mipmaps; nearest filtering keeps sampling to the single
    // level uploaded.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // GL keeps an error flag until it is read, so one check here covers the calls above. An error
    // makes create return null.
    const GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        logLine(concat("Renderer: GL error ", err, " while setting up"));
        return false;
    }
    return true;
}

// The GL context must still be current. GL ignores the name 0 in these delete calls, so this also
// works after an init that stopped early.
GlRenderer::~GlRenderer() {
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.texture);
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
    for (auto& level : meshes_)
        for (MeshBuffers& m : level) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ebo);
        }
    const GLuint vaos[] = {shadowVao_, particleVao_, lineVao_, overlayVao_, mergedVao_};
    glDeleteVertexArrays(5, vaos);
    const GLuint buffers[] = {cornerVbo_, cornerEbo_};
    glDeleteBuffers(2, buffers);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    releaseSceneFramebuffer();
    releaseShadowMap();
    const GLuint rbs[] = {colorRb_, depthRb_};
    glDeleteRenderbuffers(2, rbs);
    for (GLuint p : programs_)
        if (p) glDeleteProgram(p);
    if (frameInFlight_) glDeleteSync(frameInFlight_);
}

// glVertexAttribPointer captures the array buffer bound at the time of the call, so both the
// merged vertex array and the freshly filled buffer must be bound first.
void GlRenderer::pointMergedAttributes() {
    const GLuint attributes[] = {0, 1, 6, 7};
    const size_t offsets[] = {0, offsetof(MergedVertex, normal), offsetof(MergedVertex, color),
                              offsetof(MergedVertex, emission)};
    // The first two entries are 3-float vectors and the last two 4-float ones: a = 1 gives
    // attribute 1 three floats of normal, a = 2 gives attribute 6 four floats of colour.
    for (size_t a = 0; a < 4; ++a)
        glVertexAttribPointer(attributes[a], a < 2 ? 3 : 4, GL_FLOAT, GL_FALSE,
                              sizeof(MergedVertex), byteOffset(offsets[a]));
}

// Offset 0 for the position relies on it being the first member of LineVertex. The other two
// offsets follow the struct if it is rearranged.
void GlRenderer::pointLineAttributes() {
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), byteOffset(0));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          byteOffset(offsetof(LineVertex, color)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          byteOffset(offsetof(LineVertex, dash)));
}

void GlRenderer::pointOverlayAttributes() {
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), byteOffset(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                          byteOffset(offsetof(OverlayVertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                          byteOffset(offsetof(OverlayVertex, color)));
}

// Capacity grown for the previous scene is not carried over. streamBuffers() has to list each
// StreamBuffer member, because this release, the per-frame beginFrame and the byte count in the
// stats all walk that list.
void GlRenderer::sceneLoaded() {
    for (StreamBuffer* b : streamBuffers()) b->release();
}

// The call for frame 3 waits on the fence left by frame 2, then leaves a fence for frame 3. The
// first call finds no fence and does not wait.
void GlRenderer::endUnpresentedFrame() {
    if (frameInFlight_) {
        constexpr GLuint64 kWaitNanoseconds = 5'000'000'000;  // a frame the driver lost
        // The flush bit makes sure the fence has been submitted before waiting on it. The wait is
        // capped at five seconds and its result is not looked at, so a timeout carries on instead
        // of hanging.
        glClientWaitSync(frameInFlight_, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNanoseconds);
        glDeleteSync(frameInFlight_);
    }
    frameInFlight_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
}

namespace {

// Colour and depth storage of this size for a frame buffer, its objects made on first use;
// `what` names it in the log line of an incomplete buffer.
void sizeFramebuffer(GLuint& fbo, GLuint& color, GLuint& depth, int width, int height,
                     const char* what) {
    // The three objects are made together, so testing the frame buffer alone is enough.
    if (!fbo) {
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    // Giving a renderbuffer new storage discards its old pixels, so a resized buffer must be drawn
    // again before it is read.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    // Callers record the size whatever the outcome, so an incomplete buffer is logged once per
    // size change and not every frame.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        logLine(concat("Renderer: the ", width, "x", height, " ", what, " is incomplete"));
}

}  // namespace

// Storage is remade only when the size changes. Doing so leaves this buffer bound, so callers bind
// the one they want afterwards.
void GlRenderer::ensureFramebuffer(int width, int height) {
    if (fbo_ && width == fboWidth_ && height == fboHeight_) return;
    sizeFramebuffer(fbo_, colorRb_, depthRb_, width, height, "frame buffer");
    fboWidth_ = width;
    fboHeight_ = height;
}

void GlRenderer::ensureSceneFramebuffer(int width, int height) {
    if (sceneFbo_ && width == sceneWidth_ && height == sceneHeight_) return;
    sizeFramebuffer(sceneFbo_, sceneColorRb_, sceneDepthRb_, width, height, "scene buffer");
    sceneWidth_ = width;
    sceneHeight_ = height;
}

void GlRenderer::releaseSceneFramebuffer() {
    if (!sceneFbo_) return;
    glDeleteFramebuffers(1, &sceneFbo_);
    const GLuint rbs[] = {sceneColorRb_, sceneDepthRb_};
    glDeleteRenderbuffers(2, rbs);
    // Zeroing the names and the size makes the next ensureSceneFramebuffer create everything
    // afresh instead of using deleted objects.
    sceneFbo_ = sceneColorRb_ = sceneDepthRb_ = 0;
    sceneWidth_ = sceneHeight_ = 0;
}

void GlRenderer::countDraw(int triangles) {
    ++stats_.drawCalls;
    stats_.triangles += triangles;
}

// An empty size, such as a minimised window, returns zeroed stats without touching the frame
// buffer, so the last drawn frame can still be read back. The frame number and the stream buffers
// have advanced by then.
RenderStats GlRenderer::render(Engine& engine, FrameSize size, const Lighting& lighting,
                               const Overlay* overlay, const DebugLines* debugLines) {
    stats_ = {};
    debugLines_ = debugLines;
    const int width = size.width, height = size.height;
    ++frame_;
    for (StreamBuffer* b : streamBuffers()) b->beginFrame(frame_);
    if (width <= 0 || height <= 0) return stats_;
    ensureFramebuffer(width, height);
    // With a 1920x1080 frame, a scene of 960x540 is drawn scaled, 0x0 becomes 1x1, and 2560x1440
    // is cut to 1920x1080 and drawn directly. The early return above guarantees the upper bound is
    // at least 1, as std::clamp requires.
    const int sceneWidth = std::clamp(size.sceneWidth, 1, width);
    const int sceneHeight = std::clamp(size.sceneHeight, 1, height);
    const bool scaled = sceneWidth < width || sceneHeight < height;
    if (scaled) {
        ensureSceneFramebuffer(sceneWidth, sceneHeight);
    } else {
        releaseSceneFramebuffer();
    }
    targetFbo_ = scaled ? sceneFbo_ : fbo_;
    targetWidth_ = sceneWidth;
    targetHeight_ = sceneHeight;
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
    glViewport(0, 0, sceneWidth, sceneHeight);
    // glClear leaves depth alone while depth writes are masked off, so they must be on again
    // before a camera clears.
    glDepthMask(GL_TRUE);
    // Curved parts are cut for the pixels they cover in the buffer they are drawn into.
    scenePixelScale_ = float(sceneHeight) / float(height);

    std::vector<Camera*> cameras;
    for (Camera* c : engine.scene().findComponents<Camera>())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    // Lower depths draw first and later cameras draw over them. The stable sort keeps cameras of
    // equal depth in the order the scene lists them, so they do not swap between frames.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    // Clears are otherwise made per camera, so with none the buffer would keep old or undefined
    // pixels.
    if (cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const Camera* camera : cameras) {
        drawCamera(engine, *camera, lighting);
        ++stats_.cameras;
    }
    debugLines_ = nullptr;
    if (scaled) {
        // Filtered, so the enlarged scene is soft rather than blocky.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
        // Only colour is copied: GL refuses a linear filter for depth, and the overlay is drawn
        // after the scene is finished.
        glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
        // The overlay must land in the full-size buffer at full resolution, so both the target and
        // the viewport are put back first.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glViewport(0, 0, width, height);
        ++stats_.drawCalls;
    }
    if (overlay) drawOverlay(*overlay, width, height);
    // The element buffer binding belongs to the bound vertex array, so unbinding it keeps later
    // index buffer binds from altering it.
    glBindVertexArray(0);
    drewFrame_ = true;
    for (const StreamBuffer* b : streamBuffers()) stats_.streamBufferBytes += b->capacity();
    // Once per run: a GL error means a bug here, not bad content, and repeats every frame.
    if (const GLenum err = glGetError(); err != GL_NO_ERROR && !reportedGlError_) {
        reportedGlError_ = true;
        logLine(concat("Renderer: GL error 0x", std::hex, err, " during a frame"));
    }
    return stats_;
}

// DepthOnly keeps the colours of earlier cameras but lets this one draw over them regardless of
// distance. Nothing keeps depth too, so its parts can be hidden behind what was drawn before.
void GlRenderer::clearFor(const Camera& camera, const Lighting& lighting) {
    switch (camera.clearFlags()) {
        case CameraClear::SolidColor: {
            // The sky graded as the scene is, so fog fades into it.
            const Color c = gradeColor(camera.backgroundColor(), lighting);
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClear::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Nothing:
            break;
    }
}

// The mesh pass must run first: it makes the camera's clear and gathers the shadow discs for
// drawShadows. The passes after it then draw over the meshes already in the buffer.
void GlRenderer::drawCamera(Engine& engine, const Camera& camera, const Lighting& lighting) {
    const Mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    glEnable(GL_DEPTH_TEST);
    // Unlike the default GL_LESS, this lets a fragment at exactly the depth already stored pass.
    glDepthFunc(GL_LEQUAL);
    drawMeshes(engine, camera, viewProjection, lighting);
    drawShadows(viewProjection);
    drawLines(engine, camera, viewProjection, lighting);
    drawParticles(engine, camera, viewProjection, lighting);
    drawDebugLines(camera, viewProjection);
}

// Source and destination rectangles are the same size, so pixels are copied one to one from the
// lower left corner with no filtering. Until render has drawn a frame there is nothing to copy.
void GlRenderer::blitToWindow() {
    if (!drewFrame_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, fboWidth_, fboHeight_, 0, 0, fboWidth_, fboHeight_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

// Returns the full-size frame as tightly packed RGBA, top row first. On false the output arguments
// are left untouched. glReadPixels into client memory waits for the drawing to finish, so this
// stalls the caller.
bool GlRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    if (!drewFrame_ || fboWidth_ <= 0 || fboHeight_ <= 0) return false;
    width = fboWidth_;
    height = fboHeight_;
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> bottomUp(row * size_t(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    // GL returns the bottom row first, so rows are copied in reverse: with height 3, output rows
    // 0, 1, 2 come from read rows 2, 1, 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[size_t(y) * row], &bottomUp[size_t(height - 1 - y) * row], row);
    return true;
}

}  // namespace gl::internal
