// A portrait layout's element moved aside while the screen is landscape, and back.
#include "platform/ui/landscape_anchor.h"
#include "ui_fixture.h"

namespace gl {
namespace {

using LandscapeAnchorTest = UiFixture;

TEST_F(LandscapeAnchorTest, TakesTheLandscapePlaceOnAWideScreenAndGivesItBack) {
    SceneObject& button = element("Stomp", {0, 200}, {300, 300});
    auto& rect = *button.getComponent<RectTransform>();
    rect.setAnchors({0.5f, 0}, {0.5f, 0});
    rect.setPivot({0.5f, 0.5f});
    auto& anchor = button.addComponent<LandscapeAnchor>();
    anchor.landscapeAnchor = {1, 0};
    anchor.landscapePosition = {-260, 260};
    frame();
    EXPECT_FALSE(anchor.landscape());
    EXPECT_EQ(rect.screenPosition(), Vec2(540, 200)) << "portrait: where the content put it";

    ui.setScreenSize({1920, 1080});  // the canvas is one unit a pixel at either size
    frame();
    EXPECT_TRUE(anchor.landscape());
    EXPECT_EQ(rect.anchorMin(), Vec2(1, 0));
    EXPECT_EQ(rect.screenPosition(), Vec2(1920 - 260, 260)) << "in the bottom right corner";

    ui.setScreenSize({1080, 1920});
    frame();
    EXPECT_FALSE(anchor.landscape());
    EXPECT_EQ(rect.anchorMin(), Vec2(0.5f, 0));
    EXPECT_EQ(rect.screenPosition(), Vec2(540, 200));
}

}  // namespace
}  // namespace gl
