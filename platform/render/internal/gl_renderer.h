#pragma once
// The GL side of the render system (internal): buffers, shaders, the offscreen frame and the
// per-frame batching. Everything is drawn into an offscreen framebuffer first, so the frame
// can be read back at any time after drawing and is copied to the window when presented.
#include "platform/render/internal/gl_shaders.h"
#include "platform/render/internal/gl_stream_buffer.h"
#include "platform/render/internal/shadow_cover.h"
#include "platform/render/internal/shadow_fit.h"
#include "platform/render/mesh.h"
#include "platform/render/render_system.h"

#include <array>
#include <memory>
#include <optional>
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
    // The sun's shadow map (on by default); off, the things that move about get a soft disc
    // on the ground instead and the map's memory is let go.
    void setShadows(bool on);
    bool shadows() const { return shadowsOn_; }

    // Texels along a side of the sun's shadow map.
    static constexpr int kShadowMapSize = 512;

private:
    static constexpr size_t kKinds = size_t(Primitive::Count);
    static constexpr size_t kLevels = size_t(MeshDetail::Count);
    static constexpr size_t kMeshes = kKinds * kLevels;
    // Batch groups, each kMeshes batches long.
    static constexpr size_t kCasting = 0, kNotCasting = 1, kBlended = 2;
    static constexpr size_t kBatches = kMeshes * 3;
    using Batches = std::array<std::vector<LitInstance>, kBatches>;
    // Merged batches' indices: the camera's come first, then `casterCount` for the sun's map.
    struct IndexRange {
        size_t casterOffset = 0, casterCount = 0;
    };

    GlRenderer() = default;
    bool init(bool gles);
    // Merged batches: world-space copies with the faces turned away from the camera left out
    // (the software rasteriser would pay to set each one up only to cull it). With `toSun`,
    // also the casters' faces turned away from the sun.
    IndexRange uploadMerged(std::span<const std::vector<LitInstance>> batches, const Camera& camera,
                            const Vec3* toSun, std::span<size_t> indexOffsets,
                            std::span<size_t> indexCounts);
    static const std::array<size_t, kBatches>& drawOrder();
    // The instance attributes of the mesh VAO bound, from the instance buffer.
    void pointInstanceAttributes(size_t firstInstance);
    // The casting batches' depth into the shadow map, fitted to the camera's view; the scene's
    // frame buffer is bound again after. Empty when the map cannot be made.
    std::optional<ShadowFit> drawShadowMap(const Batches& batches, std::span<const size_t> offsets,
                                           IndexRange indices, const Mat4& viewProjection,
                                           Vec3 toSun, const Lighting& lighting);
    // The ground's shadows: a quad round each caster's shadow on the ground, over the opaque
    // parts drawn (see kShadowReceiver).
    void drawShadowReceivers(const Camera& camera, const Mat4& viewProjection,
                             const Lighting& lighting, const ShadowFit& fit);
    // A casting part's box cast along the sun onto the ground, kept for the ground's shadows.
    void addFootprint(const Mat4& model, Primitive kind, Vec3 toSun, const Lighting& lighting);
    bool ensureShadowMap();
    void releaseShadowMap();
    // The lit programs' sun, ambient, fog, grade and (with `fit`) shadow uniforms.
    void setLightUniforms(GLuint prog, const Camera& camera, const Lighting& lighting,
                          const ShadowFit* fit);
    void ensureFramebuffer(int width, int height);
    // The smaller buffer a scaled-down scene is drawn into; released at full scale.
    void ensureSceneFramebuffer(int width, int height);
    void releaseSceneFramebuffer();
    void drawCamera(Engine& engine, const Camera& camera, const Lighting& lighting);
    // The camera's clear of the scene's buffer. The mesh pass makes it after the shadow map:
    // a software rasteriser that met the clear before drawing elsewhere would have to read
    // the whole cleared frame back in to go on drawing into it.
    void clearFor(const Camera& camera, const Lighting& lighting);
    void drawMeshes(Engine& engine, const Camera& camera, const Mat4& viewProjection,
                    const Lighting& lighting);
    void drawShadows(const Mat4& viewProjection);
    void drawLines(Engine& engine, const Camera& camera, const Mat4& viewProjection,
                   const Lighting& lighting);
    void drawParticles(Engine& engine, const Camera& camera, const Mat4& viewProjection,
                       const Lighting& lighting);
    void drawDebugLines(const Camera& camera, const Mat4& viewProjection);
    // Graded with `lighting`, or not at all (the debug outlines).
    void drawLineVertices(const std::vector<LineVertex>& vertices, const Mat4& viewProjection,
                          const Lighting* lighting);
    void drawOverlay(const Overlay& overlay, int width, int height);
    GLuint overlayTexture(const Overlay& overlay, uint32_t image);
    void countDraw(int triangles);
    // Attribute pointers into the per-frame buffer just filled (its VAO bound).
    void pointMergedAttributes();
    void pointLineAttributes();
    void pointOverlayAttributes();
    std::array<StreamBuffer*, 6> streamBuffers() {
        return {&instanceVbo_, &mergedVbo_, &mergedEbo_, &lineVbo_, &overlayVbo_, &receiverVbo_};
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
    StreamBuffer receiverVbo_;
    std::vector<Footprint> footprints_;  // where each casting part's shadow may fall
    std::vector<Vec4> receiverCover_;    // the same ground, in quads that do not overlap
    std::vector<uint8_t> coverCells_;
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
    GLuint targetFbo_ = 0;  // where the scene is drawn this frame, and its size
    int targetWidth_ = 0, targetHeight_ = 0;
    bool shadowsOn_ = true;
    bool shadowMapBroken_ = false;  // incomplete on this driver: logged once, drawn without
    GLuint shadowFbo_ = 0, shadowMap_ = 0;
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
