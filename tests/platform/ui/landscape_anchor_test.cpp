// A portrait layout on a landscape screen: the canvas's own scale rule there, and an element
// moved aside while the screen is wide, and back.
#include "platform/ui/landscape_anchor.h"
#include "ui_fixture.h"

#include <cmath>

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

TEST_F(LandscapeAnchorTest, ACanvasScalesByItsLandscapeMatchOnlyOnAWideScreen) {
    canvas->setMatchWidthOrHeight(0.5f);
    struct Case {
        float landscapeMatch;
        Vec2 screen;
        float scale;
    };
    const Case cases[] = {
        {-1, {1920, 1080}, 1.0f},       // none: the blend, sqrt(1920/1080 * 1080/1920)
        {1, {1920, 1080}, 0.5625f},     // by height: the portrait's 1920 units fill 1080 px
        {0, {1920, 1080}, 1.7777778f},  // by width
        {1, {540, 960}, 0.5f},          // portrait keeps the blend
    };
    for (const Case& c : cases) {
        canvas->setLandscapeMatch(c.landscapeMatch);
        EXPECT_NEAR(canvas->scaleFactorFor(c.screen), c.scale, 1e-5f)
            << c.landscapeMatch << " on " << c.screen.x << "x" << c.screen.y;
    }
    LogCapture log;
    canvas->setLandscapeMatch(std::nanf(""));
    EXPECT_EQ(canvas->landscapeMatch(), 1.0f) << "a value that is not a number is refused";
    EXPECT_EQ(log.lines().size(), 1u);
    canvas->setLandscapeMatch(-7);
    EXPECT_EQ(canvas->landscapeMatch(), -1.0f);
}

}  // namespace
}  // namespace gl
