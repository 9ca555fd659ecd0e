#pragma once
// The GL side of the render system (internal): buffers, shaders, the offscreen frame and the
// per-frame batching. Everything is drawn into an offscreen framebuffer first, so the frame
// can be read back at any time after drawing and is copied to the window when presented.
#include "platform/render/internal/gl_shaders.h"
#include "platform/render/internal/gl_stream_buffer.h"
#include "platform/render/mesh.h"
#include "platform/render/render_system.h"

#include <array>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>
#include "platform/render/internal/gl_api.h"

namespace gl {
class Camera;
class DebugLines;
class Engine;
class Overlay;
}  // namespace gl

namespace gl::internal {

struct LineVertex;

// One mesh part as the lit shader reads it: model matrix, colour, emission + highlight.
struct LitInstance {
    Mat4 model;
    Vec4 color;
    Vec4 emission;
};

// The frame's pixels, and those the 3D scene is drawn at (no larger) before it is scaled up.
struct FrameSize {
    int width = 0, height = 0;
    int sceneWidth = 0, sceneHeight = 0;
};

class GlRenderer {
public:
    // Null (logged) when a shader fails to build.
    static std::unique_ptr<GlRenderer> create(bool gles);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    RenderStats render(Engine& engine, FrameSize size, const Lighting& lighting,
                       const Overlay* overlay, const DebugLines* debugLines = nullptr);
    void blitToWindow();
    void finish() const { glFinish(); }
    // Ends a frame that no window presents: hands it to the driver and waits for the frame
    // before it, so at most one frame's work is queued at a time.
    void endUnpresentedFrame();
    // Auto picks merged on a software rasteriser and instanced elsewhere.
    void setBatching(Batching mode);
    Batching batching() const { return merged_ ? Batching::Merged : Batching::Instanced; }
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    // A new scene: the per-frame buffers size themselves to its frames.
    void sceneLoaded();

private:
    GlRenderer() = default;
    bool init(bool gles);
    // Merged batches: world-space copies with the faces turned away from the camera left out
    // (the software rasteriser would pay to set each one up only to cull it).
    void uploadMerged(std::span<const std::vector<LitInstance>> batches, const Camera& camera,
                      std::span<size_t> indexOffsets, std::span<size_t> indexCounts);
    void ensureFramebuffer(int width, int height);
    // The smaller buffer a scaled-down scene is drawn into; released at full scale.
    void ensureSceneFramebuffer(int width, int height);
    void releaseSceneFramebuffer();
    void drawCamera(Engine& engine, const Camera& camera, const Lighting& lighting);
    void drawMeshes(Engine& engine, const Camera& camera, const Mat4& viewProjection,
                    const Lighting& lighting);
    void drawShadows(const Mat4& viewProjection);
    void drawLines(Engine& engine, const Camera& camera, const Mat4& viewProjection);
    void drawParticles(Engine& engine, const Camera& camera, const Mat4& viewProjection);
    void drawDebugLines(const Camera& camera, const Mat4& viewProjection);
    void drawLineVertices(const std::vector<LineVertex>& vertices, const Mat4& viewProjection);
    void drawOverlay(const Overlay& overlay, int width, int height);
    GLuint overlayTexture(const Overlay& overlay, uint32_t image);
    void countDraw(int triangles);
    // Attribute pointers into the per-frame buffer just filled (its VAO bound).
    void pointMergedAttributes();
    void pointLineAttributes();
    void pointOverlayAttributes();
    std::array<StreamBuffer*, 5> streamBuffers() {
        return {&instanceVbo_, &mergedVbo_, &mergedEbo_, &lineVbo_, &overlayVbo_};
    }

    struct MeshBuffers {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
    };
    struct ShadowDisc {
        Vec4 centreRadius;
        float strength;
    };
    struct CachedTexture {
        GLuint texture = 0;
        uint32_t version = 0;
    };

    struct MergedVertex {
        Vec3 position;
        Vec3 normal;
        Vec4 color;
        Vec4 emission;
    };

    bool gles_ = false;
    bool merged_ = false;
    GLuint mergedVao_ = 0;
    StreamBuffer mergedVbo_, mergedEbo_;
    std::vector<MergedVertex> mergedVertices_;
    std::vector<uint32_t> mergedIndices_;
    std::array<GLuint, size_t(ShaderKind::Count)> programs_{};
    // By detail level, then primitive.
    std::array<std::array<MeshBuffers, size_t(Primitive::Count)>, size_t(MeshDetail::Count)>
        meshes_{};
    StreamBuffer instanceVbo_;
    GLuint cornerVbo_ = 0, cornerEbo_ = 0;
    GLuint shadowVao_ = 0, particleVao_ = 0;
    GLuint lineVao_ = 0;
    StreamBuffer lineVbo_;
    GLuint overlayVao_ = 0;
    StreamBuffer overlayVbo_;
    GLuint whiteTexture_ = 0;
    GLuint fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    int fboWidth_ = 0, fboHeight_ = 0;
    GLuint sceneFbo_ = 0, sceneColorRb_ = 0, sceneDepthRb_ = 0;
    int sceneWidth_ = 0, sceneHeight_ = 0;
    float scenePixelScale_ = 1.0f;  // scene buffer pixels per frame pixel, this frame
    bool drewFrame_ = false;
    uint64_t frame_ = 0;  // frames rendered, for the per-frame buffers' turns
    bool reportedGlError_ = false;
    GLsync frameInFlight_ = nullptr;  // the latest unpresented frame's fence

    const Overlay* cachedOverlay_ = nullptr;
    std::unordered_map<uint32_t, CachedTexture> textures_;
    std::vector<uint32_t> missingImagesLogged_;

    const DebugLines* debugLines_ = nullptr;  // during render only
    std::vector<ShadowDisc> shadows_;         // gathered with the meshes of the current camera
    // A crowd shares a handful of models: their bounds once a frame, not once per renderer;
    // kept between frames so the table's buckets are not allocated again.
    std::unordered_map<const Model*, std::pair<Vec3, Vec3>> modelBounds_;
    std::vector<float> scratch_;
    RenderStats stats_;
};

}  // namespace gl::internal
