#pragma once
// Drawing for the engine: every active camera in depth order draws the meshes (lit by the
// scene's light, with the sun's shadows on the ground, or contact shadows with those off),
// lines and particles its culling mask lets through, then the overlay goes on top.
// With no window (headless) it keeps a configured screen size so cameras and their
// conversions work the same, and draws nothing. It also drives the virtual cameras after the
// late updates.
#include "platform/core/engine_system.h"
#include "platform/core/math.h"
#include "platform/render/debug_lines.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gl {

class Engine;
class Overlay;
class Window;
namespace internal {
class GlRenderer;
}

// How a scene is lit and toned. The defaults are a plain daylight with no fog and no grade; a
// level sets its own through a SceneLighting component.
struct Lighting {
    Vec3 sunDirection{-0.3f, -1.0f, 0.45f};  // the way the sunlight travels (normalised on use)
    Color sunColor{1.0f, 0.96f, 0.88f, 1.0f};
    float sunIntensity = 0.85f;  // 0..
    // Hemisphere ambient: the light from above (the sky) and from below (the ground's bounce),
    // blended by how far a surface faces up.
    Color skyAmbient{0.38f, 0.40f, 0.46f, 1.0f};
    Color groundAmbient{0.38f, 0.40f, 0.46f, 1.0f};
    // Of the sunlight, the part a shadow takes away, 0..1 (1: only the ambient is left).
    float sunShadowStrength = 0.75f;
    // Distance fog toward the camera's background colour, by distance in front of the camera
    // (scene units): none before fogStart, fogAmount (0..1) from fogEnd on.
    float fogStart = 40.0f;
    float fogEnd = 80.0f;
    float fogAmount = 0.0f;
    // The colour grade on the final colour: exposure (a multiplier, 0..4), contrast (0 keeps
    // the tones, 1 is a full S-curve about mid-grey, -1 flattens) and saturation (0 grey,
    // 1 unchanged, up to 2).
    float exposure = 1.0f;
    float contrast = 0.0f;
    float saturation = 1.0f;
    float groundHeight = 0.0f;     // world y where contact shadows lie
    float shadowStrength = 0.45f;  // darkness at a contact shadow's centre, 0..1
};

// The grade of a colour as the shaders apply it (the sky is cleared to its graded colour).
Color gradeColor(Color c, const Lighting& lighting);

// How copies of one mesh reach the GPU, one draw call per batch either way: instanced (one
// matrix per copy; best on real GPUs) or merged (the copies' vertices transformed on the CPU
// into one buffer; a software rasteriser pays for every instance, so this is faster there).
enum class Batching { Auto, Instanced, Merged };

struct RenderStats {
    int drawCalls = 0;           // every draw call of the last frame's cameras and overlay
    int shadowMapDrawCalls = 0;  // those into the sun's shadow map, counted apart
    int instances = 0;           // mesh parts the cameras drew or found wholly outside their view
    int culled = 0;              // of those, the parts left out for lying wholly outside the view
    int triangles = 0;
    int cameras = 0;
    size_t streamBufferBytes = 0;  // storage held by the buffers refilled every frame
};

class RenderSystem final : public EngineSystem {
public:
    // Draws into `window`, which must outlive the engine (the renderer releases its GL objects
    // in the window's context); null runs headless at `headlessScreen` pixels.
    explicit RenderSystem(Engine& engine, Window* window = nullptr,
                          Vec2 headlessScreen = Vec2(540.0f, 960.0f));
    ~RenderSystem() override;

    bool hasGl() const { return renderer_ != nullptr; }
    // Pixels: the window's drawable size, or the headless size.
    Vec2 screenSize() const;
    // Headless only (a window's size is its own); non-positive sizes are refused.
    void setScreenSize(Vec2 pixels);

    Lighting& lighting() { return lighting_; }
    const Lighting& lighting() const { return lighting_; }

    // The interface layer drawn on top; null draws none. The overlay must outlive this system
    // or be unset first.
    void setOverlay(const Overlay* overlay) { overlay_ = overlay; }
    const Overlay* overlay() const { return overlay_; }

    // Segments drawn over the scene by every camera that sees the default layer.
    DebugLines& debugLines() { return debugLines_; }
    const DebugLines& debugLines() const { return debugLines_; }

    const RenderStats& stats() const { return stats_; }

    // The last drawn frame as RGBA, top row first. False with no GL (nothing was drawn).
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    // readPixels into a PNG file.
    bool captureToPng(const std::string& path) const;

    // Auto (the default, also read from GIANTLEGS_BATCHING=instanced|merged) picks merged on a
    // software rasteriser. batching() tells the mode in use (Auto when headless).
    void setBatching(Batching mode);
    Batching batching() const;

    // The 3D scene is drawn at this fraction of the screen's pixels in each direction and
    // scaled up to fill it; the overlay is always drawn at full size. 1 (the default) draws the
    // scene at full size; kMinRenderScale..1 is accepted, anything else is refused (logged)
    // and the scale in use is kept.
    static constexpr float kMinRenderScale = 0.25f;
    void setRenderScale(float scale);
    float renderScale() const { return renderScale_; }
    // Pixels the scene is drawn at: the screen size times the render scale, at least 1 x 1.
    Vec2 sceneSize() const;

    // The sun's shadow map, on by default; off, the things that move about get a soft disc on
    // the ground instead (for slow machines).
    void setShadows(bool on);
    bool shadows() const { return shadows_; }

    // Waits until the GPU has finished the frame (benchmarks; a software renderer draws late).
    void finish() const;

    // On (the default) the frame is shown at the end of every frame.
    void setAutoPresent(bool on) { autoPresent_ = on; }

    void lateUpdate(const Time& time) override;
    void draw() override;
    void endOfFrame() override;
    void sceneLoaded() override;

private:
    Engine& engine_;
    Window* window_;
    Vec2 headlessScreen_;
    Lighting lighting_;
    const Overlay* overlay_ = nullptr;
    DebugLines debugLines_;
    RenderStats stats_;
    float renderScale_ = 1.0f;
    bool autoPresent_ = true;
    bool shadows_ = true;
    bool drewThisFrame_ = false;
    std::unique_ptr<internal::GlRenderer> renderer_;
};

}  // namespace gl
