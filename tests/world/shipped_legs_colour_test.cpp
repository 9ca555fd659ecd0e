// The legs of the shipped first level, drawn: a theme's legs colour is what the player sees on
// them.
#include "platform/content/content_library.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "platform/services/preference_store.h"
#include "state/game_registry.h"
#include "state/level.h"
#include "tests/support/game_test_engine.h"
#include "world/level_legs_color_selector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace game::test {
namespace {

// Can return null where no GL context is available, which SetUp turns into a skip. With vsync off,
// stepping does not wait for a display.
std::unique_ptr<gl::Window> hiddenWindow() {
    gl::WindowSettings settings;
    settings.hidden = true;
    settings.vsync = false;
    return gl::Window::create(settings);
}

// The window is only borrowed and may be null; the fixture keeps ownership.
GameTestSettings shippedContentDrawnInto(gl::Window* window) {
    GameTestSettings settings;
    settings.contentDir = GIANTLEGS_TEST_CONTENT_DIR;
    settings.window = window;
    return settings;
}

struct Rgb {
    int r, g, b;
};

class ShippedLegs : public ::testing::Test {
protected:
    void SetUp() override {
        if (!window) GTEST_SKIP() << "no GL context on this machine (SDL_VIDEODRIVER=offscreen?)";
        ASSERT_TRUE(gameEngine.systems().render->hasGl());
        // The tutorial was finished before: its dimming overlay does not cover the legs.
        gameEngine.preferences().set("ShownTutorial", 1);
        ASSERT_TRUE(gameEngine.content().loadScene("scenes/Level_1_Meadow.json"));
        // The level registers itself at its start; its white fade-in is gone after 0.6 s.
        engine.run(50, 0.02);
    }

    // The colour drawn at the middle of `object` in the last frame.
    Rgb drawnAt(const gl::SceneObject& object) {
        const gl::Camera* camera = gl::Camera::main(engine);
        EXPECT_NE(camera, nullptr);
        // ASSERT macros cannot be used in a function that returns a value, so each check is an
        // EXPECT followed by a return by hand.
        if (!camera) return {};
        const gl::Vec3 screen = camera->worldToScreenPoint(object.transform().position());
        std::vector<uint8_t> pixels;
        int width = 0, height = 0;
        EXPECT_TRUE(gameEngine.systems().render->readPixels(pixels, width, height));
        const int x = int(std::lround(screen.x)), y = int(std::lround(screen.y));
        EXPECT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << x << ", " << y;
        if (!(x >= 0 && x < width && y >= 0 && y < height)) return {};
        // Rows of the pixel buffer run opposite to screen y, with four bytes to a pixel. In a 100
        // x 50 image, the point (3, 0) lies in row 49 and starts at byte (49 * 100 + 3) * 4 =
        // 19612.
        const size_t i = (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    std::unique_ptr<gl::Window> window = hiddenWindow();  // outlives the engine drawing in it
    GameTestEngine gameEngine{shippedContentDrawnInto(window.get())};
    gl::Engine& engine = gameEngine.engine();
};

TEST_F(ShippedLegs, ShowTheThemesLegsColour) {
    gl::SceneObject* legs = engine.scene().find("Legs");
    ASSERT_NE(legs, nullptr);
    // The right leg: the left one steps first and shows the next-step highlight.
    gl::SceneObject* shin = legs->find("RightLeg/Model/Shin");
    ASSERT_NE(shin, nullptr);
    Level* level = registryOf(engine).currentLevel();
    ASSERT_NE(level, nullptr);

    const Rgb skin = drawnAt(*shin);
    EXPECT_GT(skin.r, skin.g + 10) << "the content's skin colour, lit";
    EXPECT_GT(skin.g, skin.b + 10);

    auto& selector = legs->addComponent<LevelLegsColorSelector>();
    selector.legsColors = {gl::Color::red(), gl::Color::green()};
    selector.myMesh = shin->getComponent<gl::MeshRenderer>();
    level->myColorIndex = Level::myColorType::B;
    selector.SetLevelColors();
    engine.step(0.02);
    const Rgb themed = drawnAt(*shin);
    EXPECT_GT(themed.g, themed.r + 40) << themed.r << ", " << themed.g << ", " << themed.b;
    EXPECT_GT(themed.g, themed.b + 40);

    const Rgb otherLeg = drawnAt(*legs->find("LeftLeg/Model/Shin"));
    EXPECT_GT(otherLeg.r, otherLeg.g + 10) << "only the selector's mesh is recoloured";
}

}  // namespace
}  // namespace game::test
