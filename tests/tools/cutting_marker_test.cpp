/*
 * Drives a CuttingMarker with scripted pointer input and checks how a hold turns into a cutting
 * line. A press and its hold fill a waiting bar; after two seconds the marker copies a line
 * template, and that copy gathers a point a frame until the release. The fixture wires the marker
 * by hand, and its input helpers run the engine themselves, so a test can read the state straight
 * after a call. The later tests cover clearing the lines and a template that lacks a drawer.
 */
#include "tools/cutting_marker.h"

#include "platform/core/component_types.h"
#include "platform/core/log.h"
#include "platform/render/line_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "state/ui_manager.h"
#include "tests/tools/tools_scene.h"
#include "tools/line_drawer_paint.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using Type = gl::InputEvent::Type;

// Counts the content events bound to it.
class CutCounter : public gl::Component {
public:
    void Started() { ++started; }
    void Stopped() { ++stopped; }
    int started = 0;
    int stopped = 0;
};

// The marker at z = 20 in front of a perspective camera at z = -10 (30 units deep); the line
// template's scissor point is its root, copied under the marker, so lines trace the marker.
class CuttingMarkerTest : public ToolsScene {
protected:
    // One over kFrame: 1 / 0.02 = 50. The two must change together, or holdFor runs the wrong
    // number of frames.
    static constexpr int kFramesPerSecond = 50;  // of kFrame

    CuttingMarkerTest() {
        // The event bindings below name this component and its operations by text, so the names
        // here and there must match.
        gl::ComponentTypes::instance()
            .define<CutCounter>("CutCounter")
            .operation("Started", &CutCounter::Started)
            .operation("Stopped", &CutCounter::Stopped);
        gameEngine.writeContent("templates/CutLine.json", R"({"object": {
            "name": "CutLine",
            "components": [
              {"type": "LineRenderer", "fields": {"width": 0.2}},
              {"type": "LineDrawerForCutting", "fields": {"Line": "CutLine", "scissorPoint": "CutLine"}}
            ]}})");
        gameEngine.writeContent("templates/Bare.json", R"({"object": {"name": "Bare"}})");

        gl::SceneObject& canvas = engine.scene().createObject("Canvas");
        canvas.addComponent<gl::Canvas>();
        waiting = &engine.scene().createObject("Waiting", &canvas);
        waiting->addComponent<gl::RectTransform>();
        bar = &waiting->addComponent<gl::Image>();
        waiting->setActive(false);

        markerObject = &engine.scene().createObject("Marker");
        markerObject->transform().setPosition({0, 0, 20});
        counter = &markerObject->addComponent<CutCounter>();
        marker = &markerObject->addComponent<CuttingMarker>();
        marker->myMarker = markerObject;
        marker->waitingCanvas = waiting;
        marker->barFiller = bar;
        marker->lineDrawerPrefab = {"CutLine"};
        // The full width of the view, so the strokes in these tests are not held back sideways;
        // the clamping test narrows it.
        marker->clampXVector = {0.0f, 1.0f};
        marker->OnCuttingStarted.add({markerObject, "CutCounter", "Started", {}});
        marker->OnCuttingStopped.add({markerObject, "CutCounter", "Stopped", {}});
        frames(1);
    }

    gl::Vec3 markerAt() const { return markerObject->transform().position(); }
    void press(gl::Vec3 world) { frameWith(Type::PointerDown, screenOf(world)); }
    void moveTo(gl::Vec3 world) { frameWith(Type::PointerMove, screenOf(world)); }
    // Lifts the pointer where it already is, so the release adds no movement of its own.
    void release() { frameWith(Type::PointerUp, engine.input().pointerPosition()); }
    // A hold of `seconds` at the marker, the press frame counted.
    void holdFor(double seconds) {
        press(markerAt());
        // press has already run one frame, hence the minus one. Adding 0.5 rounds the product
        // instead of cutting it off: 1.9 s gives 95 frames, 94 of them run here.
        frames(int(seconds * kFramesPerSecond + 0.5) - 1);
    }
    // A hold long enough to start a line, a stroke to `to`, and the release.
    LineDrawerForCutting* cut(gl::Vec3 to) {
        holdFor(2.0);
        // Taken before the release, which empties marker->lineDrawer. It is null when the hold
        // started no line, so a caller must check it before use.
        LineDrawerForCutting* line = marker->lineDrawer.get();
        moveTo(to);
        frames(2);
        release();
        return line;
    }

    gl::SceneObject* waiting = nullptr;
    gl::Image* bar = nullptr;
    gl::SceneObject* markerObject = nullptr;
    CutCounter* counter = nullptr;
    CuttingMarker* marker = nullptr;
};

TEST_F(CuttingMarkerTest, AHoldShorterThanTheWaitFillsTheBarAndStartsNoLine) {
    holdFor(1.9);
    // 95 frames of 0.02 s are 1.9 s of the two-second wait, and 1.9 / 2 = 0.95. The press frame
    // counts towards the time.
    EXPECT_NEAR(bar->fillAmount(), 0.95f, 1e-3f);
    EXPECT_TRUE(waiting->activeSelf());
    EXPECT_TRUE(marker->HoldingButtonDown);
    EXPECT_FALSE(marker->hasPassedWaiting);
    EXPECT_FALSE(marker->hasStartedLine);

    release();
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_FALSE(waiting->activeSelf());
    EXPECT_EQ(marker->currentTime, 0.0f);
    EXPECT_TRUE(marker->lineDrawers.empty());
    EXPECT_EQ(counter->started, 0);
    EXPECT_EQ(counter->stopped, 1);

    holdFor(1.9);  // the next hold times from zero again
    // Had the first 1.9 s been kept, this hold would reach two seconds on its fifth frame and
    // start a line.
    EXPECT_FALSE(marker->hasStartedLine);
}

TEST_F(CuttingMarkerTest, AFullHoldStartsOneLineThatTracesTheMarkerAPointAFrame) {
    holdFor(2.0);
    EXPECT_TRUE(marker->hasPassedWaiting);
    EXPECT_FALSE(waiting->activeSelf());
    ASSERT_EQ(marker->lineDrawers.size(), 1u);
    LineDrawerForCutting* line = marker->lineDrawer.get();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(marker->lineDrawers[0].get(), line);
    EXPECT_EQ(counter->started, 1);
    // At least two, because the drawer begins with two equal points and may have added more by the
    // time the hold ends.
    ASSERT_GE(line->positions.size(), 2u);
    expectNear(line->positions[0], {0, 0, 20});
    expectNear(line->positions[1], {0, 0, 20});

    moveTo({1, 2, 20});
    expectNear(markerAt(), {1, 2, 20});
    // Counted after the move, so the three points to come are from a marker at rest: points are
    // added by frame, not by distance.
    const size_t before = line->positions.size();
    frames(3);
    EXPECT_EQ(line->positions.size(), before + 3);
    expectNear(line->positions.back(), {1, 2, 20});
    EXPECT_EQ(line->Line->positions(), line->positions);

    release();
    EXPECT_FALSE(line->CanDraw);
    EXPECT_FALSE(marker->lineDrawer);
    EXPECT_FALSE(marker->hasStartedLine);
    EXPECT_EQ(counter->stopped, 1);
    const size_t kept = line->positions.size();
    frames(3);
    EXPECT_EQ(line->positions.size(), kept);  // stopped and still shown
    EXPECT_TRUE(line->Line->enabled());

    cut({-1, -1, 20});  // every hold makes a line of its own
    EXPECT_EQ(marker->lineDrawers.size(), 2u);
    EXPECT_NE(marker->lineDrawers[1].get(), line);
    EXPECT_EQ(counter->started, 2);
}

TEST_F(CuttingMarkerTest, TheMarkerKeepsItsGrabOffsetAndStaysInTheAllowedView) {
    marker->clampXVector = {0.2f, 0.8f};
    // With the marker at x = 0 this fixes an offset of -1, so the pointer at {2, 1} puts the
    // marker at {1, 1} instead of under it.
    press({1, 0, 20});  // one unit right of the marker
    moveTo({2, 1, 20});
    expectNear(markerAt(), {1, 1, 20});

    const gl::Vec2 screen = cam->screenSize();
    frameWith(Type::PointerMove, {0.0f, screen.y * 0.5f});  // the left edge
    EXPECT_NEAR(cam->worldToViewportPoint(markerAt()).x, 0.2f, 1e-3f);
    frameWith(Type::PointerMove, {screen.x * 0.5f, screen.y});  // the top
    EXPECT_NEAR(cam->worldToViewportPoint(markerAt()).y, 0.9f, 1e-3f);
    EXPECT_NEAR(cam->worldToViewportPoint(markerAt()).z, 30.0f, 1e-3f);  // its depth is kept
}

enum class Clearing { ClearLines, LevelReset };

class CuttingLinesEndTest : public CuttingMarkerTest,
                            public ::testing::WithParamInterface<Clearing> {};

TEST_P(CuttingLinesEndTest, EveryCuttingLineIsEmptiedAndAPaintLineKeepsItsPoints) {
    gl::SceneObject& pen = engine.scene().createObject("Pen");
    gl::SceneObject& paintObject = engine.scene().createObject("Paint");
    // This drawer is not made by the marker and so is not in its lineDrawers; it stands for a line
    // that neither way of clearing may touch.
    auto* paint = &paintObject.addComponent<LineDrawerPaint>();
    paint->Line = &paintObject.addComponent<gl::LineRenderer>();
    paint->myPen = &pen;
    paint->InitializeLine();

    LineDrawerForCutting* first = cut({1, 0, 20});
    LineDrawerForCutting* second = cut({0, 1, 20});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_FALSE(first->positions.empty());

    if (GetParam() == Clearing::ClearLines)
        marker->ClearLines();
    else
        UiManager::OnLevelReset.raise();
    // Destroying takes effect at the end of a frame, so after this one a copy that had been
    // destroyed would no longer be there for the checks below.
    frames(1);
    for (LineDrawerForCutting* line : {first, second}) {
        EXPECT_TRUE(line->positions.empty());
        EXPECT_EQ(line->Line->positionCount(), 0);
        EXPECT_FALSE(line->Line->enabled());
    }
    EXPECT_EQ(marker->lineDrawers.size(), 2u);  // the copies remain
    EXPECT_TRUE(marker->lineDrawers[0] && marker->lineDrawers[1]);
    EXPECT_TRUE(paint->CanDraw);
    EXPECT_FALSE(paint->positions.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, CuttingLinesEndTest,
                         ::testing::Values(Clearing::ClearLines, Clearing::LevelReset));

TEST_F(CuttingMarkerTest, ALineTemplateWithoutALineDrawerIsReportedOnceAndDrawsNothing) {
    marker->lineDrawerPrefab = {"Bare"};
    gl::LogCapture log;
    holdFor(2.0);
    // Keeps holding past the wait, to show that the failed start is not reported again on the
    // following frames.
    frames(5);
    release();
    holdFor(2.0);
    release();
    EXPECT_TRUE(marker->lineDrawers.empty());
    EXPECT_FALSE(marker->hasStartedLine);
    int reports = 0;
    for (const std::string& line : log.lines())
        if (line.find("has no LineDrawerForCutting") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
    // Both releases raise the stop event, though neither hold produced a line.
    EXPECT_EQ(counter->stopped, 2);
}

}  // namespace
}  // namespace game::test
