#include "tools/drag_and_drop.h"

#include "tests/tools/tools_scene.h"

#include <gtest/gtest.h>

#include <string>

namespace game::test {
namespace {

using Type = gl::InputEvent::Type;

// An orthographic main camera ten units behind the plane z = 0, looking along +z: a pointer
// point at depth 0 lies on the camera's plane, ten units from the plane the object moves in, so
// the default radius of 10.05 reaches about one unit across the screen plane.
class DragAndDropTest : public ToolsScene {
protected:
    DragAndDropTest() {
        cam->setOrthographic(true);
        cam->setOrthographicSize(10.0f);
    }
    DragAndDrop& place(gl::Vec3 at, float moveSpeed, float radius = 0.05f) {
        gl::SceneObject& o = engine.scene().createObject("Token");
        o.transform().setPosition(at);
        DragAndDrop& d = o.addComponent<DragAndDrop>();
        d.moveSpeed = moveSpeed;
        d.offset = radius;
        frames(1);  // starts
        return d;
    }
    // A press on the next frame and a release on the one after, at the screen point of `world`.
    void tapAt(gl::Vec3 world) {
        script.tap(next(), screenOf(world));
        frames(2);
    }
    void pointerTo(gl::Vec3 world) { frameWith(Type::PointerMove, screenOf(world)); }
    static gl::Vec3 at(const DragAndDrop& d) { return d.transform().position(); }
};

TEST_F(DragAndDropTest, DefaultsAndTheRadiusGrowsByTenAtStart) {
    DragAndDrop fresh;
    EXPECT_EQ(fresh.moveSpeed, 0.0f);
    EXPECT_FLOAT_EQ(fresh.offset, 0.05f);
    EXPECT_FALSE(fresh.following);
    DragAndDrop& d = place({0, 0, 0}, 0.0f);
    EXPECT_FLOAT_EQ(d.offset, 10.05f);
    frames(5);
    EXPECT_FLOAT_EQ(d.offset, 10.05f);  // once only
}

TEST_F(DragAndDropTest, StartClearsAFollowingSetByContent) {
    gl::SceneObject& o = engine.scene().createObject("Token");
    DragAndDrop& d = o.addComponent<DragAndDrop>();
    d.following = true;
    frames(1);
    EXPECT_FALSE(d.following);
}

struct TapCase {
    const char* name;
    gl::Vec2 tapOffset;  // from the object, in the plane of the screen
    float moveSpeed;
    bool follows;
    gl::Vec3 afterMove;  // where the object is once the pointer has moved to (5, -2)
};

class DragAndDropTaps : public DragAndDropTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(DragAndDropTaps, FollowOnlyAfterATapWithinTheRadius) {
    const TapCase& c = GetParam();
    DragAndDrop& d = place({2, 1, 0}, c.moveSpeed);
    tapAt(gl::Vec3(2 + c.tapOffset.x, 1 + c.tapOffset.y, 0));
    EXPECT_EQ(d.following, c.follows);
    pointerTo({5, -2, 0});
    frames(1);
    expectNear(at(d), c.afterMove);
}

INSTANTIATE_TEST_SUITE_P(
    DragAndDrop, DragAndDropTaps,
    ::testing::Values(TapCase{"OnItSpeedOne", {0, 0}, 1.0f, true, {5, -2, 0}},
                      TapCase{"NearItSpeedOne", {0.7f, -0.6f}, 1.0f, true, {5, -2, 0}},
                      TapCase{"OnItSpeedZero", {0, 0}, 0.0f, true, {2, 1, 0}},
                      TapCase{"JustOutsideSpeedOne", {1.1f, 0}, 1.0f, false, {2, 1, 0}},
                      TapCase{"FarSpeedOne", {4, 4}, 1.0f, false, {2, 1, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DragAndDropTest, SpeedOneKeepsTheObjectUnderThePointerEachFrame) {
    DragAndDrop& d = place({0, 0, 0}, 1.0f);
    tapAt({0, 0, 0});
    ASSERT_TRUE(d.following);
    for (const gl::Vec3 p : {gl::Vec3(1, 2, 0), gl::Vec3(-4, 3, 0), gl::Vec3(6, -7, 0)}) {
        pointerTo(p);
        expectNear(at(d), p);
    }
}

TEST_F(DragAndDropTest, PartSpeedCoversThatFractionOfTheRemainingDistanceAFrame) {
    DragAndDrop& d = place({0, 0, 0}, 0.5f);
    tapAt({0, 0, 0});
    ASSERT_TRUE(d.following);
    pointerTo({8, 4, 0});
    expectNear(at(d), {4, 2, 0});
    frames(1);
    expectNear(at(d), {6, 3, 0});
    frames(1);
    expectNear(at(d), {7, 3.5f, 0});
}

TEST_F(DragAndDropTest, TheNextTapNearItStopsTheFollowing) {
    DragAndDrop& d = place({0, 0, 0}, 1.0f);
    tapAt({0, 0, 0});
    pointerTo({3, 3, 0});
    ASSERT_TRUE(d.following);
    tapAt({3.2f, 3, 0});
    EXPECT_FALSE(d.following);
    pointerTo({-5, -5, 0});
    frames(1);
    expectNear(at(d), {3, 3, 0});  // stopped on the press, before moving to the tap
}

TEST_F(DragAndDropTest, ATapFarAwayWhileFollowingChangesNothing) {
    DragAndDrop& d = place({0, 0, 0}, 0.0f);
    tapAt({0, 0, 0});
    ASSERT_TRUE(d.following);
    tapAt({6, 6, 0});
    EXPECT_TRUE(d.following);
}

TEST_F(DragAndDropTest, FollowingPutsTheObjectInThePlaneZeroAndAWiderRadiusReachesFurther) {
    DragAndDrop& d = place({0, 0, -0.5f}, 0.0f, 2.0f);  // radius 12
    tapAt({3, 0, -0.5f});  // 9.5 deep, 3 across: about 9.96 from the pointer point
    EXPECT_TRUE(d.following);
    expectNear(at(d), {0, 0, 0});
}

}  // namespace
}  // namespace game::test
