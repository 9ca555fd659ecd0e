#pragma once
// An engine with a hidden offscreen window and a render system, for tests that read pixels.
// Skips (and says so) when this machine cannot make a GL context.
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace gl::test {

struct Rgba {
    int r, g, b, a;
};

class GlFixture : public ::testing::Test {
protected:
    void SetUp() override {
        WindowSettings settings;
        settings.hidden = true;
        settings.vsync = false;
        window = Window::create(settings);
        if (!window) GTEST_SKIP() << "no GL context on this machine (SDL_VIDEODRIVER=offscreen?)";
        render = &engine.addSystem(std::make_unique<RenderSystem>(engine, window.get()));
        ASSERT_TRUE(render->hasGl());
        render->setAutoPresent(false);
    }

    // A camera at `position` looking along +z, orthographic of half-height `size`.
    Camera& addCamera(Vec3 position = {0, 0, -10}, float size = 5.0f) {
        SceneObject& o = engine.scene().createObject("Camera");
        o.setTag("MainCamera");
        o.transform().setPosition(position);
        Camera& c = o.addComponent<Camera>();
        c.setOrthographic(true);
        c.setOrthographicSize(size);
        c.setBackgroundColor(kClear);
        return c;
    }

    MeshRenderer& addMesh(Primitive p, Vec3 position, MaterialPtr material, int layer = 0) {
        SceneObject& o = engine.scene().createObject("Mesh");
        o.setLayer(layer);
        o.transform().setPosition(position);
        return o.addComponent<MeshRenderer>(Model::single(p), std::vector<MaterialPtr>{material});
    }

    void frame() {
        engine.step(1.0 / 60.0);
        ASSERT_TRUE(render->readPixels(pixels, width, height));
    }

    // (x, y) in screen pixels from the bottom left, like the cameras.
    Rgba at(int x, int y) const {
        const size_t i = (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    Rgba centre() const { return at(width / 2, height / 2); }

    static bool near(Rgba a, Rgba b, int tolerance = 6) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    static constexpr Color kClear{0.1f, 0.2f, 0.3f, 1.0f};
    static constexpr Rgba kClearRgba{26, 51, 77, 255};

    std::unique_ptr<Window> window;  // first: the engine's renderer releases GL objects in it
    Engine engine;
    RenderSystem* render = nullptr;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

}  // namespace gl::test
