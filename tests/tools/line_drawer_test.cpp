/*
 * Checks a line drawer that records the position of a followed object frame by frame and hands the
 * points to a line renderer. InitializeLine comes first: it sets two starting points and turns
 * drawing on, after which frames add points until the line is paused, terminated, reset or loses
 * its object. The tests move the object, run frames and look at the points the drawer and the
 * renderer hold.
 */
#include "platform/core/log.h"
#include "platform/render/line_renderer.h"
#include "state/ui_manager.h"
#include "tests/tools/tools_scene.h"
#include "tools/line_drawer_for_cutting.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using Type = gl::InputEvent::Type;

class LineDrawerTest : public ToolsScene {
protected:
    LineDrawerTest() {
        point = &engine.scene().createObject("Scissor");
        point->transform().setPosition({1, 2, 5});
        gl::SceneObject& o = engine.scene().createObject("Line");
        line = &o.addComponent<LineDrawerForCutting>();
        renderer = &o.addComponent<gl::LineRenderer>();
        renderer->setEnabled(false);
        line->Line = renderer;
        line->scissorPoint = point;
        frames(1);
    }
    void moveScissorTo(gl::Vec3 at) {
        point->transform().setPosition(at);
        frames(1);
    }

    gl::SceneObject* point = nullptr;
    LineDrawerForCutting* line = nullptr;
    gl::LineRenderer* renderer = nullptr;
};

TEST_F(LineDrawerTest, InitializeStartsTwoPointsAtDepth20AndDrawingFollowsThePoint) {
    line->InitializeLine();
    EXPECT_TRUE(line->CanDraw);
    EXPECT_TRUE(renderer->enabled());
    // The start points take x and y from the object but z 20, not its own 5.
    EXPECT_EQ(renderer->positions(), (std::vector<gl::Vec3>{{1, 2, 20}, {1, 2, 20}}));

    moveScissorTo({3, 4, 5});
    ASSERT_EQ(line->positions.size(), 3u);
    expectNear(line->positions[2], {3, 4, 5});

    line->KeepLineHidden(true);
    moveScissorTo({-1, 0, 5});
    expectNear(line->positions.back(), {-1, 0, 20});  // x and y still follow
    line->KeepLineHidden(false);
    moveScissorTo({0, 1, 5});
    expectNear(line->positions.back(), {0, 1, 5});
    EXPECT_EQ(renderer->positions(), line->positions);

    line->PauseLine();
    moveScissorTo({9, 9, 9});
    // Two start points and one for each of the three moves before the pause; the paused frame adds
    // none.
    EXPECT_EQ(line->positions.size(), 5u);
    EXPECT_EQ(renderer->positionCount(), 5);

    line->TerminateLine();
    EXPECT_TRUE(line->positions.empty());
    EXPECT_EQ(renderer->positionCount(), 0);
    EXPECT_FALSE(renderer->enabled());
}

TEST_F(LineDrawerTest, APointDestroyedWhileDrawingStopsTheLineInsteadOfDrawingToTheOrigin) {
    line->InitializeLine();
    gl::LogCapture log;
    engine.scene().destroy(*point);
    frames(1);  // destroyed at the end of this frame
    // Counted after the frame in which the object still existed, so the following frames must add
    // nothing.
    const size_t drawn = line->positions.size();
    frames(3);
    EXPECT_FALSE(line->CanDraw);
    EXPECT_EQ(line->positions.size(), drawn);
    EXPECT_TRUE(log.contains("the followed point is gone"));
}

TEST_F(LineDrawerTest, TheLevelResetIsHeardOnlyWhileEnabled) {
    line->InitializeLine();
    line->setEnabled(false);
    UiManager::OnLevelReset.raise();
    EXPECT_FALSE(line->positions.empty());
    // No frame runs between these calls, so the drawer must hear the reset again as soon as it is
    // enabled.
    line->setEnabled(true);
    UiManager::OnLevelReset.raise();
    EXPECT_TRUE(line->positions.empty());
}

}  // namespace
}  // namespace game::test
