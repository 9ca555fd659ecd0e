// The phone's path (OpenGL ES 3.0) draws the same picture as the desktop's (OpenGL 3.3): the
// sun's shadows, hemisphere ambient, fog, grade and emission of one small scene, compared
// pixel by pixel.
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/scene_lighting.h"
#include "platform/render/window.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace gl::test {
namespace {

// Renders one fixed scene through a desktop context and an OpenGL ES one, then counts the colour
// channels that differ. draw opens a hidden window for the path it is asked for, fills a new
// engine through buildScene and appends one frame per batching mode to a Picture. The test calls
// it once per path and compares the two buffers byte by byte, so both calls must render the same
// modes in the same order and at the same size.
struct Picture {
    bool gles = false;
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
};

void buildScene(Engine& engine) {
    SceneObject& cameraObject = engine.scene().createObject("Camera");
    cameraObject.transform().setPosition({-8, 20, -14});
    cameraObject.transform().setEulerAngles({50, 30, 0});
    Camera& camera = cameraObject.addComponent<Camera>();
    camera.setOrthographic(true);
    camera.setOrthographicSize(8.0f);
    camera.setBackgroundColor({0.55f, 0.75f, 0.95f, 1});

    SceneLighting& light = engine.scene().createObject("Light").addComponent<SceneLighting>();
    light.lighting.sunDirection = {-0.4f, -1.0f, 0.5f};
    light.lighting.skyAmbient = {0.55f, 0.6f, 0.7f, 1};
    light.lighting.groundAmbient = {0.35f, 0.3f, 0.25f, 1};
    // The box's centre is about 25 units from the camera and the glowing cylinder's about 32, so
    // both sit part way into the fog, at different depths.
    light.lighting.fogStart = 20.0f;
    light.lighting.fogEnd = 40.0f;
    light.lighting.fogAmount = 0.6f;
    light.lighting.contrast = 0.3f;
    light.lighting.saturation = 1.2f;

    const auto add = [&](Primitive p, Vec3 at, Vec3 scale, Color color) -> MeshRenderer& {
        SceneObject& o = engine.scene().createObject("Part");
        o.transform().setPosition(at);
        o.transform().setLocalScale(scale);
        return o.addComponent<MeshRenderer>(Model::single(p),
                                            std::vector<MaterialPtr>{makeMaterial(color)});
    };
    add(Primitive::Box, {0, -0.5f, 0}, {30, 1, 40}, {0.45f, 0.7f, 0.4f, 1}).setCastsShadows(false);
    add(Primitive::Box, {0, 1, 0}, {2, 2, 2}, {0.8f, 0.5f, 0.3f, 1});
    add(Primitive::Capsule, {3, 1.5f, 2}, {1, 1.5f, 1}, {0.9f, 0.8f, 0.7f, 1});
    add(Primitive::Sphere, {-3, 2, 4}, Vec3(1.5f), {0.3f, 0.4f, 0.9f, 1});
    add(Primitive::Cylinder, {2, 0.5f, 10}, {2, 0.5f, 2}, {0.2f, 0.2f, 0.2f, 1})
        .sharedMaterial()
        ->setColor("_EmissionColor", Color{1.0f, 0.35f, 0.05f, 1});
}

// False (and the reason) when this machine cannot give the path a context.
bool draw(bool gles, Picture& out, std::string& problem) {
    // Must be set before Window::create and is removed right after it, so that later windows in
    // this process do not inherit it.
    if (gles) setenv("GIANTLEGS_GLES", "1", 1);
    WindowSettings settings;
    settings.hidden = true;
    settings.vsync = false;
    std::unique_ptr<Window> window = Window::create(settings);
    unsetenv("GIANTLEGS_GLES");
    if (!window) {
        problem = "no GL context";
        return false;
    }
    out.gles = window->isGles();
    // Declared after the window and so destroyed before it, while the renderer's GL context still
    // exists.
    Engine engine;
    auto& render = engine.addSystem(std::make_unique<RenderSystem>(engine, window.get()));
    render.setAutoPresent(false);
    if (!render.hasGl()) {
        problem = "the renderer did not start";
        return false;
    }
    buildScene(engine);
    for (const Batching mode : {Batching::Instanced, Batching::Merged}) {
        render.setBatching(mode);
        engine.step(1.0 / 60.0);
        std::vector<uint8_t> rgba;
        if (!render.readPixels(rgba, out.width, out.height)) {
            problem = "nothing was drawn";
            return false;
        }
        // The instanced frame comes first and the merged one follows it in the same buffer.
        out.rgba.insert(out.rgba.end(), rgba.begin(), rgba.end());
    }
    return true;
}

TEST(GlesPath, DrawsTheSamePictureAsTheDesktopPath) {
    Picture desktop, phone;
    std::string problem;
    // Without a desktop context there is nothing to compare with, so the test skips; once that
    // path has drawn, a failure on the other is a real one.
    if (!draw(false, desktop, problem)) GTEST_SKIP() << problem << " (SDL_VIDEODRIVER=offscreen?)";
    ASSERT_TRUE(draw(true, phone, problem)) << problem;
    // Without these two checks, one path could be compared with itself and pass.
    ASSERT_FALSE(desktop.gles);
    ASSERT_TRUE(phone.gles) << "GIANTLEGS_GLES=1 did not give an OpenGL ES context";
    ASSERT_EQ(desktop.rgba.size(), phone.rgba.size());
    // Both batchings of both paths: a few rounding steps anywhere, more only at a handful of
    // edge pixels.
    size_t off = 0;
    int worst = 0;
    for (size_t i = 0; i < desktop.rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c) {
            const int d = std::abs(int(desktop.rgba[i + c]) - int(phone.rgba[i + c]));
            worst = std::max(worst, d);
            // Counts channels, not pixels: a difference of 3 passes, 4 counts, and one pixel can
            // add up to three.
            off += d > 3 ? 1 : 0;
        }
    const size_t pixels = desktop.rgba.size() / 4;
    // Two 540 x 960 frames hold 1036800 pixels, so fewer than 2073 channels may be off.
    EXPECT_LT(off, pixels / 500) << "worst difference " << worst;
}

}  // namespace
}  // namespace gl::test
