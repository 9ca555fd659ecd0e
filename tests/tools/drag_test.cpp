/*
 * Checks a Drag component that picks up a tagged object under a touch and moves it with the
 * finger. A touch down on a draggable object records its depth in front of the camera and its
 * offset from the touched point; later moves of the finger place the object from these two values.
 * The fixture puts one draggable crate before the camera, and a test sends one touch event a
 * frame, then reads the crate and the drag's state. A second finger, a lift, a cancel or the loss
 * of the object ends the drag.
 */
#include "tools/drag.h"

#include "platform/core/log.h"
#include "tests/tools/tools_scene.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using Type = gl::InputEvent::Type;

class DragTest : public ToolsScene {
protected:
    DragTest() {
        drag = &engine.scene().createObject("Dragger").addComponent<Drag>();
        crate = &box("Crate", {1, 2, 5}, "Draggable");
        frames(1);  // starts
    }
    gl::Vec3 cratePosition() const { return crate->transform().position(); }

    Drag* drag = nullptr;
    gl::SceneObject* crate = nullptr;
};

TEST_F(DragTest, StartsWithNothingHeld) {
    Drag fresh;
    EXPECT_EQ(fresh.dist, 0.0f);
    EXPECT_FALSE(fresh.dragging);
    EXPECT_EQ(fresh.offset, gl::Vec3(0.0f));
    EXPECT_FALSE(fresh.toDrag);
}

TEST_F(DragTest, PicksUpADraggableObjectAtItsDepthAndLogs) {
    gl::LogCapture log;
    const gl::Vec3 grabbed = cratePosition() + gl::Vec3(0.3f, -0.2f, 0.0f);
    frameWith(Type::TouchDown, screenOf(grabbed));
    EXPECT_TRUE(drag->dragging);
    EXPECT_EQ(drag->toDrag.get(), crate);
    // The depth is that of the crate's centre, not of its front face at z 4.5, which would give
    // 14.5.
    EXPECT_NEAR(drag->dist, 15.0f, 1e-3f);  // crate z 5 minus camera z -10
    // Crate minus touched point: {1, 2, 5} - {1.3, 1.8, 5}.
    expectNear(drag->offset, {-0.3f, 0.2f, 0.0f});
    EXPECT_TRUE(log.contains("Here"));
    expectNear(cratePosition(), {1, 2, 5});  // nothing moves until the finger does
}

TEST_F(DragTest, MovedFingerKeepsTheGrabbedPointUnderItAtTheSameDepth) {
    const gl::Vec3 grabbed = cratePosition() + gl::Vec3(0.3f, -0.2f, 0.0f);
    frameWith(Type::TouchDown, screenOf(grabbed));
    const gl::Vec2 to = screenOf(grabbed) + gl::Vec2(120.0f, -80.0f);
    frameWith(Type::TouchMove, to);
    EXPECT_NE(cratePosition(), gl::Vec3(1, 2, 5));
    EXPECT_NEAR(cratePosition().z, 5.0f, 1e-3f);
    // Taking the offset off gives the grabbed point, which must project back to the finger.
    expectNear(screenOf(cratePosition() - drag->offset), to);

    // A second move from the first shows that the offset is applied to the finger's place and does
    // not add up from move to move.
    const gl::Vec2 further = to + gl::Vec2(-300.0f, 200.0f);
    frameWith(Type::TouchMove, further);
    EXPECT_NEAR(cratePosition().z, 5.0f, 1e-3f);
    expectNear(screenOf(cratePosition() - drag->offset), further);
}

TEST_F(DragTest, ATurnedCameraHoldsTheObjectAtItsDepthAlongTheView) {
    // Looking straight down from above: the depth is along the camera's view, not along z.
    cam->transform().setPosition({0, 20, 5});
    cam->transform().setLocalEulerAngles({90, 0, 0});
    const float depth = depthOf(cratePosition());
    // The camera at y = 20 looks down on a crate at y = 2, so the depth is 20 - 2 = 18; a depth
    // along z would be 0, as both are at z = 5.
    ASSERT_NEAR(depth, 18.0f, 1e-3f);
    frameWith(Type::TouchDown, screenOf(cratePosition()));
    ASSERT_TRUE(drag->dragging);
    EXPECT_NEAR(drag->dist, depth, 1e-3f);
    const gl::Vec2 to = screenOf(cratePosition()) + gl::Vec2(100.0f, 150.0f);
    frameWith(Type::TouchMove, to);
    EXPECT_NEAR(depthOf(cratePosition()), depth, 1e-3f);
    EXPECT_NEAR(cratePosition().y, 2.0f, 1e-3f);
    expectNear(screenOf(cratePosition()), to);
}

TEST_F(DragTest, AnObjectWithoutTheTagIsNotPickedUp) {
    // Has a collider like the crate, so the tag alone decides.
    gl::SceneObject& wall = box("Wall", {-3, 0, 5}, "Untagged");
    frameWith(Type::TouchDown, screenOf(wall.transform().position()));
    EXPECT_FALSE(drag->dragging);
    EXPECT_FALSE(drag->toDrag);
    frameWith(Type::TouchMove, screenOf(wall.transform().position()) + gl::Vec2(100, 100));
    expectNear(wall.transform().position(), {-3, 0, 5});
    expectNear(cratePosition(), {1, 2, 5});
}

TEST_F(DragTest, ATouchOnEmptySpaceDragsNothing) {
    frameWith(Type::TouchDown, screenOf({-20, -20, 5}));
    EXPECT_FALSE(drag->dragging);
    // Passing over the crate with a finger that is already down must not pick it up; that takes a
    // touch down.
    frameWith(Type::TouchMove, screenOf(cratePosition()));
    expectNear(cratePosition(), {1, 2, 5});
}

TEST_F(DragTest, AFingerThatRestsDoesNotMoveTheObject) {
    frameWith(Type::TouchDown, screenOf(cratePosition()));
    frames(3);  // stationary
    EXPECT_TRUE(drag->dragging);
    expectNear(cratePosition(), {1, 2, 5});
}

// Each way a drag ends: afterwards the finger, still down or down again, moves nothing.
struct DragEnd {
    const char* name;
    Type ending;
    int finger;  // the finger the ending event belongs to
};

class DragEnds : public DragTest, public ::testing::WithParamInterface<DragEnd> {};

TEST_P(DragEnds, EndTheDragAtOnce) {
    const DragEnd& c = GetParam();
    frameWith(Type::TouchDown, screenOf(cratePosition()));
    frameWith(Type::TouchMove, screenOf(cratePosition()) + gl::Vec2(10, 0));
    ASSERT_TRUE(drag->dragging);
    // Recorded after the short move, so it is where the drag had brought the crate, not where it
    // began.
    const gl::Vec3 before = cratePosition();
    frameWith(c.ending, screenOf(cratePosition()) + gl::Vec2(200, 0), c.finger);
    EXPECT_FALSE(drag->dragging);
    frameWith(Type::TouchMove, screenOf(before) + gl::Vec2(-250, 40), 0);
    EXPECT_FALSE(drag->dragging);
    expectNear(cratePosition(), before);
}

INSTANTIATE_TEST_SUITE_P(Drag, DragEnds,
                         ::testing::Values(DragEnd{"SecondFingerDown", Type::TouchDown, 1},
                                           DragEnd{"FingerLifted", Type::TouchUp, 0},
                                           DragEnd{"FingerCancelled", Type::TouchCancel, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(DragTest, LiftingTheSecondFingerDoesNotResumeTheDrag) {
    frameWith(Type::TouchDown, screenOf(cratePosition()));
    // Lands on empty space: it is the second finger itself that ends the drag, not what it
    // touches.
    frameWith(Type::TouchDown, screenOf({-20, -20, 5}), 1);
    ASSERT_FALSE(drag->dragging);
    frameWith(Type::TouchUp, screenOf({-20, -20, 5}), 1);
    frames(1);
    frameWith(Type::TouchMove, screenOf(cratePosition()) + gl::Vec2(200, 0));
    EXPECT_FALSE(drag->dragging);
    expectNear(cratePosition(), {1, 2, 5});
}

TEST_F(DragTest, ANewTouchPicksUpAgain) {
    frameWith(Type::TouchDown, screenOf(cratePosition()));
    frameWith(Type::TouchUp, screenOf(cratePosition()));
    frames(1);
    // Uses finger number 2 to show that a drag is not tied to finger 0.
    frameWith(Type::TouchDown, screenOf(cratePosition()), 2);
    EXPECT_TRUE(drag->dragging);
    const gl::Vec2 to = screenOf(cratePosition()) + gl::Vec2(-60, 90);
    frameWith(Type::TouchMove, to, 2);
    expectNear(screenOf(cratePosition()), to);
}

TEST_F(DragTest, TheDraggedObjectGoingAwayEndsTheDrag) {
    frameWith(Type::TouchDown, screenOf(cratePosition()));
    ASSERT_TRUE(drag->dragging);
    engine.scene().destroy(*crate);
    // The object is gone after this frame, so the next move meets a drag whose object no longer
    // exists.
    frames(1);
    frameWith(Type::TouchMove, screenOf({0, 0, 5}));
    EXPECT_FALSE(drag->dragging);
}

}  // namespace
}  // namespace game::test
