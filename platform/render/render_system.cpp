/*
 * Connects the engine's frame steps to the GL renderer and the window. In a frame, lateUpdate
 * moves the main camera, draw renders the scene and overlay, and endOfFrame shows the result.
 * drewThisFrame_ links the last two, so a frame is handed on only if one was drawn. Without a
 * window, or when the renderer fails to start, renderer_ is null and the drawing calls return
 * early, while sizes and settings still work. Methods that issue GL work make the window's context
 * current first.
 */
#include "platform/render/render_system.h"

#include "platform/core/engine.h"
#include "platform/core/heap.h"
#include "platform/core/log.h"
#include "platform/core/png_file.h"
#include "platform/core/time.h"
#include "platform/render/internal/gl_renderer.h"
#include "platform/render/internal/gl_util.h"
#include "platform/render/scene_lighting.h"
#include "platform/render/virtual_camera.h"
#include "platform/render/window.h"

namespace gl {

Color gradeColor(Color c, const Lighting& lighting) {
    const Vec3 g = internal::gradeParameters(lighting);
    Vec3 v = glm::clamp(Vec3(c.r, c.g, c.b) * g.x, Vec3(0.0f), Vec3(1.0f));
    // The curve stays within 0 to 1 only for input in that range, hence the clamp before it. With
    // g.y at 1, 0.25 becomes about 0.156, 0.5 stays and 0.75 becomes about 0.844; a negative g.y
    // bends the tones the other way.
    v = glm::mix(v, v * v * (3.0f - 2.0f * v), g.y);
    const float luma = glm::dot(v, Vec3(0.2126f, 0.7152f, 0.0722f));
    // The luma weights add up to 1, so greys pass unchanged. A g.z above 1 pushes channels away
    // from grey and possibly out of range, so the result is clamped again.
    v = glm::clamp(glm::mix(Vec3(luma), v, g.z), Vec3(0.0f), Vec3(1.0f));
    return {v.x, v.y, v.z, c.a};
}

RenderSystem::RenderSystem(Engine& engine, Window* window, Vec2 headlessScreen)
    : engine_(engine), window_(window), headlessScreen_(headlessScreen) {
    if (headlessScreen_.x <= 0 || headlessScreen_.y <= 0) headlessScreen_ = Vec2(540, 960);
    if (window_) {
        // The driver's per-frame blocks come and go in changing sizes: kept out of the heap,
        // they cannot leave it full of holes.
        keepLargeBlocksMapped();
        window_->makeCurrent();
        renderer_ = internal::GlRenderer::create(window_->isGles());
        if (!renderer_) logLine("RenderSystem: the GL renderer failed to start; drawing nothing");
    }
}

RenderSystem::~RenderSystem() {
    // The renderer frees its GL objects as it is destroyed, so their context must be current
    // before the reset.
    if (window_ && renderer_) window_->makeCurrent();
    renderer_.reset();
}

Vec2 RenderSystem::screenSize() const {
    if (window_) {
        // A window with no drawable area falls through to the headless size, so callers get a
        // positive size either way.
        const Vec2 s = window_->drawableSize();
        if (s.x > 0 && s.y > 0) return s;
    }
    return headlessScreen_;
}

void RenderSystem::setScreenSize(Vec2 pixels) {
    if (window_) {
        logLine("RenderSystem: the screen size follows the window");
        return;
    }
    if (!(pixels.x > 0 && pixels.y > 0)) {
        logLine(concat("RenderSystem: refused screen size ", pixels.x, "x", pixels.y));
        return;
    }
    headlessScreen_ = pixels;
}

void RenderSystem::setRenderScale(float scale) {
    // Written as a negated test so that NaN, which fails both comparisons, is refused too.
    if (!(scale >= kMinRenderScale && scale <= 1.0f)) {
        logLine(concat("RenderSystem: refused render scale ", scale, " (", kMinRenderScale,
                       " to 1); it stays ", renderScale_));
        return;
    }
    renderScale_ = scale;
}

Vec2 RenderSystem::sceneSize() const {
    const Vec2 s = screenSize();
    if (renderScale_ >= 1.0f) return s;
    // A 540 x 960 screen at scale 0.25 gives 135 x 240; the floor of 1 keeps a tiny screen from
    // rounding to nothing.
    return glm::max(glm::round(s * renderScale_), Vec2(1.0f));
}

void RenderSystem::lateUpdate(const Time& time) {
    VirtualCamera::driveMainCamera(engine_, time.deltaTime());
}

void RenderSystem::draw() {
    if (!renderer_) return;
    window_->makeCurrent();
    const Vec2 s = screenSize(), scene = sceneSize();
    stats_ = renderer_->render(engine_, {int(s.x), int(s.y), int(scene.x), int(scene.y)},
                               SceneLighting::of(engine_, lighting_), overlay_, &debugLines_);
    drewThisFrame_ = true;
}

void RenderSystem::endOfFrame() {
    if (!renderer_ || !drewThisFrame_) return;
    // An offscreen window is never seen: the frame stays readable in the renderer's buffer,
    // but it must still be handed to the driver, which otherwise queues every frame's work.
    if (window_->offscreen()) {
        window_->makeCurrent();
        renderer_->endUnpresentedFrame();
        drewThisFrame_ = false;
        return;
    }
    // With presenting off the flag stays set, so a frame drawn earlier is still shown at the first
    // frame end after it is turned on.
    if (!autoPresent_) return;
    renderer_->blitToWindow();
    window_->present();
    drewThisFrame_ = false;
}

void RenderSystem::sceneLoaded() {
    if (renderer_) renderer_->sceneLoaded();
}

void RenderSystem::setBatching(Batching mode) {
    if (!renderer_) return;
    window_->makeCurrent();
    renderer_->setBatching(mode);
}

void RenderSystem::setShadows(bool on) {
    // Stored before the renderer check, so shadows() reports the choice even when headless.
    shadows_ = on;
    if (!renderer_) return;
    window_->makeCurrent();
    renderer_->setShadows(on);
}

Batching RenderSystem::batching() const {
    return renderer_ ? renderer_->batching() : Batching::Auto;
}

void RenderSystem::finish() const {
    if (!renderer_) return;
    window_->makeCurrent();
    renderer_->finish();
}

bool RenderSystem::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    if (!renderer_) return false;
    window_->makeCurrent();
    return renderer_->readPixels(rgba, width, height);
}

bool RenderSystem::captureToPng(const std::string& path) const {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!readPixels(rgba, w, h)) {
        logLine(concat("Screen capture ", path, ": nothing was drawn (no GL)"));
        return false;
    }
    return writePng(path, rgba, w, h);
}

}  // namespace gl
