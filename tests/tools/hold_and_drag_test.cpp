/*
 * Checks that holding the pointer down moves a target object along with it, starting from the
 * place of a handle. The first held frame stores the handle's position minus the pointer's world
 * point, and while the hold lasts the target sits at the pointer's point plus that offset; a
 * release makes the next hold measure afresh. The fixture's press, moveTo and release run one
 * frame apiece, so positions can be read right after them.
 */
#include "tools/hold_and_drag.h"

#include "tests/tools/tools_scene.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using Type = gl::InputEvent::Type;

// A perspective main camera at z = -10; the pointer is turned into world points 10 in front of
// it, on the plane z = 0, where the handle and the target lie.
class HoldAndDragTest : public ToolsScene {
protected:
    HoldAndDragTest() {
        handle = &engine.scene().createObject("Handle");
        handle->transform().setPosition({1, 2, 0});
        target = &engine.scene().createObject("Target");
        target->transform().setPosition({-4, -3, 0});
        hold = &handle->addComponent<HoldAndDrag>();
        hold->target = target;
        hold->mZCoord = 10.0f;
        frames(1);  // starts
    }
    gl::Vec3 targetAt() const { return target->transform().position(); }
    void press(gl::Vec3 world) { frameWith(Type::PointerDown, screenOf(world)); }
    void moveTo(gl::Vec3 world) { frameWith(Type::PointerMove, screenOf(world)); }
    void release() { frameWith(Type::PointerUp, engine.input().pointerPosition()); }

    gl::SceneObject* handle = nullptr;
    gl::SceneObject* target = nullptr;
    HoldAndDrag* hold = nullptr;
};

TEST_F(HoldAndDragTest, DefaultsAndThePositionAtStart) {
    HoldAndDrag fresh;
    EXPECT_FALSE(fresh.target);
    EXPECT_EQ(fresh.mOffset, gl::Vec3(0.0f));
    EXPECT_EQ(fresh.mZCoord, 0.0f);
    EXPECT_EQ(fresh.myPosition, gl::Vec3(0.0f));
    EXPECT_TRUE(fresh.isFirstTime);
    expectNear(hold->myPosition, {1, 2, 0});
}

TEST_F(HoldAndDragTest, NothingMovesWhileThePointerIsUp) {
    moveTo({5, 5, 0});
    frames(2);
    expectNear(targetAt(), {-4, -3, 0});
    EXPECT_TRUE(hold->isFirstTime);
}

TEST_F(HoldAndDragTest, TheFirstHeldFrameLandsTheTargetOnTheHandle) {
    press({3, -1, 0});
    EXPECT_FALSE(hold->isFirstTime);
    // Handle minus pointer: {1, 2, 0} - {3, -1, 0}. Adding it back to the pointer puts the target
    // on the handle, away from its own start at {-4, -3, 0}.
    expectNear(hold->mOffset, {-2, 3, 0});
    expectNear(targetAt(), {1, 2, 0});
}

TEST_F(HoldAndDragTest, TheTargetKeepsItsOffsetToThePointerWhileHeld) {
    press({3, -1, 0});
    moveTo({5, 0, 0});
    // The pointer plus the stored offset: {5, 0, 0} + {-2, 3, 0}.
    expectNear(targetAt(), {3, 3, 0});
    moveTo({-2, -6, 0});
    expectNear(targetAt(), {-4, -3, 0});
    frames(2);  // held still
    expectNear(targetAt(), {-4, -3, 0});
}

TEST_F(HoldAndDragTest, AfterAReleaseTheNextHoldTakesANewOffset) {
    press({3, -1, 0});
    moveTo({5, 0, 0});
    release();
    EXPECT_TRUE(hold->isFirstTime);
    moveTo({-3, 4, 0});
    expectNear(targetAt(), {3, 3, 0});  // released: it stays
    press({-3, 4, 0});
    // {1, 2, 0} - {-3, 4, 0}: measured from the handle, not from where the target was left at {3,
    // 3, 0}.
    expectNear(hold->mOffset, {4, -2, 0});
    expectNear(targetAt(), {1, 2, 0});  // on the handle again, not at the old offset
    moveTo({0, 0, 0});
    expectNear(targetAt(), {4, -2, 0});
}

TEST_F(HoldAndDragTest, TheOffsetIsTakenFromTheHandleWhereItIsNow) {
    handle->transform().setPosition({-1, 0, 0});
    press({2, 2, 0});
    expectNear(hold->myPosition, {1, 2, 0});  // recorded at start only
    expectNear(targetAt(), {-1, 0, 0});
}

TEST_F(HoldAndDragTest, TheDepthSetsWhereThePointerMeetsTheWorld) {
    hold->mZCoord = 20.0f;  // the plane z = 10
    press({0, 0, 10});
    expectNear(targetAt(), {1, 2, 0});
    // Read at depth 20 this is a step of 2 units; at depth 10 the same screen point would be {1,
    // 0, 0} and the target would move half as far.
    moveTo({2, 0, 10});
    expectNear(targetAt(), {3, 2, 0});
}

TEST_F(HoldAndDragTest, WithoutATargetAHoldDoesNothing) {
    hold->target = nullptr;
    press({3, -1, 0});
    moveTo({5, 0, 0});
    expectNear(targetAt(), {-4, -3, 0});
}

}  // namespace
}  // namespace game::test
