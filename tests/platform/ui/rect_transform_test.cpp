/*
 * Checks how anchors, pivot, size and position turn into a rectangle in screen pixels, and that
 * the way back from screen to anchored position agrees with it. A table covers fixed and stretched
 * elements on two screen shapes, each case in an engine of its own. The other tests use the shared
 * fixture for rotated and scaled parents, the link between local and anchored position, and values
 * that are not finite. Those must leave the old value in place and write to the log.
 */
#include "ui_fixture.h"

namespace gl {
namespace {

struct RectCase {
    const char* name;
    Vec2 screen;
    // The size delta is added to the span between the anchors. On 540x960 the stretched case spans
    // 1080x1920 units and -100, -200 leaves 980x1720, so with a centred pivot the margins are 50
    // and 100 units, or 25 and 50 pixels at scale 0.5.
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // For the top right corner on 540x960, the pivot is at (1080 - 20, 1920 - 40) = (1060, 1880)
    // units. The size of 100x50 reaches left and down from there to (960, 1830), and scale 0.5
    // gives (480, 915) to (530, 940).
    Vec2 expectMin, expectMax;  // screen pixels
};

// Canvas 1080x1920 reference, match 0.5. On 540x960 the scale is 0.5; on 1080x1080 it is
// sqrt(1 * 0.5625) = 0.75, so the canvas is 1440x1440 units there.
const RectCase kCases[] = {
    {"centred fixed",
     {540, 960},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {200, 100},
     {0, 0},
     {220, 455},
     {320, 505}},
    {"centred fixed",
     {1080, 1080},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {200, 100},
     {0, 0},
     {465, 502.5f},
     {615, 577.5f}},
    {"stretched with margins",
     {540, 960},
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-100, -200},
     {0, 0},
     {25, 50},
     {515, 910}},
    {"stretched with margins",
     {1080, 1080},
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-100, -200},
     {0, 0},
     {37.5f, 75},
     {1042.5f, 1005}},
    {"top right corner, pivot at its corner",
     {540, 960},
     {1, 1},
     {1, 1},
     {1, 1},
     {100, 50},
     {-20, -40},
     {480, 915},
     {530, 940}},
    {"top right corner, pivot at its corner",
     {1080, 1080},
     {1, 1},
     {1, 1},
     {1, 1},
     {100, 50},
     {-20, -40},
     {990, 1012.5f},
     {1065, 1050}},
    {"bottom strip, stretched across",
     {540, 960},
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 160},
     {0, 20},
     {0, 10},
     {540, 90}},
};

class RectLayoutTable : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectLayoutTable, ScreenRectangleFromAnchorsPivotAndSize) {
    const RectCase& c = GetParam();
    Engine engine;
    UiSystem& ui = engine.addSystem(std::make_unique<UiSystem>(engine));
    // Set before the layout is read, because the canvas scale, and with it the size of the root
    // rectangle in units, follows from the screen.
    ui.setScreenSize(c.screen);
    SceneObject& root = engine.scene().createObject("Canvas");
    root.addComponent<Canvas>();
    SceneObject& o = engine.scene().createObject("Element", &root);
    auto& rt = o.addComponent<RectTransform>();
    rt.setAnchors(c.anchorMin, c.anchorMax);
    rt.setPivot(c.pivot);
    rt.setSizeDelta(c.sizeDelta);
    rt.setAnchoredPosition(c.anchoredPosition);

    // Corner 0 is the lower left and corner 2 the upper right, which is enough to fix a rectangle
    // that is not rotated.
    const auto corners = rt.layout().screenCorners();
    EXPECT_NEAR(corners[0].x, c.expectMin.x, 1e-3f) << c.name;
    EXPECT_NEAR(corners[0].y, c.expectMin.y, 1e-3f) << c.name;
    EXPECT_NEAR(corners[2].x, c.expectMax.x, 1e-3f) << c.name;
    EXPECT_NEAR(corners[2].y, c.expectMax.y, 1e-3f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(TwoScreens, RectLayoutTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RectCase>& param) {
                             // The case names repeat and contain spaces and commas, which
                             // GoogleTest does not accept in a test name, so the index is used
                             // here and the name goes into the failure messages.
                             return "Case" + std::to_string(param.index);
                         });

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, ChildFollowsRotatedAndScaledParent) {
    SceneObject& parent = element("Parent", {500, 900}, {100, 100});
    auto& prt = *parent.getComponent<RectTransform>();
    prt.setPivot({0.5f, 0.5f});
    prt.setAnchoredPosition({540, 960});  // centred on the screen
    parent.transform().setLocalEulerAngles({0, 0, 90});
    parent.transform().setLocalScale({2, 2, 1});
    SceneObject& child = element("Child", {0, 0}, {10, 10}, &parent);
    auto& crt = *child.getComponent<RectTransform>();
    crt.setAnchors({1, 0.5f}, {1, 0.5f});  // the parent's right edge, 50 units from its centre
    crt.setPivot({0.5f, 0.5f});

    // A quarter turn counter-clockwise puts the parent's right edge above its centre.
    const Vec2 at = crt.screenPosition();
    // The 50 units to the right edge become 100 under the parent's scale of 2, and the quarter
    // turn points them upwards, so x stays at 540 and y grows by 100.
    EXPECT_NEAR(at.x, 540.0f, 1e-3f);
    EXPECT_NEAR(at.y, 960.0f + 100.0f, 1e-3f);
}

TEST_F(RectTransformTest, ScreenPositionRoundTripsThroughAnchors) {
    SceneObject& panel = element("Panel", {100, 100}, {400, 400});
    panel.transform().setLocalScale({0.5f, 0.5f, 1});
    SceneObject& marker = element("Marker", {0, 0}, {20, 20}, &panel);
    auto& rt = *marker.getComponent<RectTransform>();
    rt.setAnchors({0.3f, 0.7f}, {0.3f, 0.7f});
    // To land on this point the setter has to undo the panel's scale of 0.5 and take off the
    // offset of the anchors, neither of which is trivial here.
    rt.setScreenPosition({333, 444});
    EXPECT_NEAR(rt.screenPosition().x, 333.0f, 1e-3f);
    EXPECT_NEAR(rt.screenPosition().y, 444.0f, 1e-3f);
}

TEST_F(RectTransformTest, LocalPositionIsTheAnchoredPosition) {
    SceneObject& o = element("Panel", {10, 20}, {50, 50});
    auto& rt = *o.getComponent<RectTransform>();
    // Both setters write to one shared position, so this checks one direction and the tween setter
    // below checks the other.
    o.transform().setLocalPosition({-500, 30, 0});
    EXPECT_EQ(rt.anchoredPosition(), Vec2(-500, 30));
    rt.setTweenAnchoredPosition({7, 8});
    EXPECT_EQ(o.transform().localPosition(), Vec3(7, 8, 0));
}

TEST_F(RectTransformTest, NonFiniteInputIsLoggedAndIgnored) {
    LogCapture log;
    SceneObject& o = element("Panel", {10, 20}, {50, 50});
    auto& rt = *o.getComponent<RectTransform>();
    rt.setAnchoredPosition({NAN, 0});
    // One bad component refuses the whole vector: the width stays 50 and does not become 1.
    rt.setSizeDelta({1, INFINITY});
    ui.setScreenSize({0, 100});
    EXPECT_EQ(rt.anchoredPosition(), Vec2(10, 20));
    EXPECT_EQ(rt.sizeDelta(), Vec2(50, 50));
    EXPECT_EQ(ui.screenSize(), Vec2(1080, 1920));
    EXPECT_TRUE(log.contains("anchored position is not a number"));
    EXPECT_TRUE(log.contains("screen size 0x100 refused"));
}

TEST_F(RectTransformTest, NonFiniteTransformIsLoggedOnceAndNotDrawn) {
    LogCapture log;
    imageAt("Good", {0, 0}, {10, 10});
    Image& bad = imageAt("Bad", {0, 0}, {10, 10});
    bad.transform().setLocalScale({NAN, 1, 1});
    frame();
    // The second frame meets the same bad transform and must not log it again.
    frame();
    EXPECT_EQ(ui.overlay().quads().size(), 1u);
    int lines = 0;
    // The comparison counts as 0 or 1, so this sums the lines that name the object.
    for (const std::string& l : log.lines()) lines += l.find("'Bad'") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace gl
