/*
 * Checks how a path of rotation points is followed: which point is active, when it counts as
 * passed, and what passing it does to legs and camera. The base scene supplies the first turn, and
 * the fixtures here add later points and landing markers. Most tests call the points or the path
 * directly and step time by hand; the last one goes through taps, so the input controller has to
 * trigger the jump.
 */
#include "legs_scene.h"

#include "platform/core/transform.h"

namespace game::testing {
namespace {

class RotationPoinManagerTest : public LegsScene {
protected:
    // The base constructor has already added `turn`, so these become indices 1 and 2. The path
    // runs up Z to 50, along X to 30 and back down Z to 20.
    RotationPoinManagerTest() {
        second = &point("Second", Axis::X, true, {30, 0, 50});
        third = &point("Third", Axis::Z, false, {30, 0, 20});
    }
    RotationPoint* second = nullptr;
    RotationPoint* third = nullptr;
};

TEST_F(RotationPoinManagerTest, ActiveAndNextPointsAlongThePath) {
    struct Case {
        int active;
        RotationPoint* expectedActive;
        RotationPoint* expectedNext;
    };
    // The last two cases give the same answers: at the final point there is no later one to peek
    // at, and an index past the end falls back to the last point.
    for (const Case& c : {Case{0, turn, second}, Case{1, second, third}, Case{2, third, third},
                          Case{3, third, third}}) {
        SCOPED_TRACE(c.active);
        path->activeRotationPoint = c.active;
        EXPECT_EQ(path->GetActiveAxis(), c.expectedActive);
        EXPECT_EQ(path->PeekNextActive(), c.expectedNext);
    }
}

// Being exactly on the point does not count, in either direction. NaN never counts, as it compares
// false both ways.
TEST_F(RotationPoinManagerTest, PassingIsStrictlyBeyondThePointInTheWalkingDirection) {
    EXPECT_FALSE(turn->CheckIfPointReached(50.0f));
    EXPECT_TRUE(turn->CheckIfPointReached(50.01f));
    turn->isPositive = false;
    EXPECT_TRUE(turn->CheckIfPointReached(49.99f));
    EXPECT_FALSE(turn->CheckIfPointReached(50.0f));
    EXPECT_FALSE(turn->CheckIfPointReached(std::nanf("")));
    EXPECT_EQ(turn->ReturnOffset(), gl::Vec3(-1));
}

TEST_F(RotationPoinManagerTest, PassingTurnsAllFourLegsOverHalfASecond) {
    turn->rotationToApply = {0, 90, 0};
    frames(1);
    // The check also starts the turn; nothing else is called before the legs rotate.
    ASSERT_TRUE(turn->CheckIfPointReached(51));
    seconds(0.24);
    // About half of the half second has gone. The wide bounds show a gradual turn without fixing
    // its curve.
    const float halfway = leftLeg->transform().localEulerAngles().y;
    EXPECT_GT(halfway, 20.0f);
    EXPECT_LT(halfway, 70.0f);
    seconds(0.3);
    for (gl::SceneObject* leg : {leftLeg, leftLeg1, rightLeg, rightLeg1})
        EXPECT_NEAR(leg->transform().localEulerAngles().y, 90.0f, 0.01f) << leg->name();
}

// The turn's four markers at x 10 to 13, z 52; the camera's follow object behind at (0, 5, 45).
class TurnJumpScene : public RotationPoinManagerTest {
protected:
    // The order of the list fixes the landing spots: leftBack at x 10, leftForward 11, rightBack
    // 12 and rightForward 13. Each differs, so a leg on the wrong marker is noticed.
    TurnJumpScene() {
        int i = 0;
        for (auto* marker :
             {&turn->leftBack, &turn->leftForward, &turn->rightBack, &turn->rightForward}) {
            gl::SceneObject& o = engine.scene().createObject("Marker");
            o.transform().setPosition({float(10 + i), 0, 52});
            *marker = o;
            ++i;
        }
        legs->cameraOffsetsX = {2, 0, 0};
        follow->transform().setPosition({0, 5, 45});
    }
};

class TurnJumpTest : public TurnJumpScene, public ::testing::WithParamInterface<bool> {};

// True sends the left legs to x 10 and the right to 13; false sends them to 11 and 12. The camera
// target stays at leftBack's x either way.
TEST_P(TurnJumpTest, HopsOntoTheMarkersAndGlidesTheCameraOntoTheNextSegment) {
    const bool isRightForward = GetParam();  // true after a left step
    bool glideDone = false;
    path->JumpTo(isRightForward, [&] { glideDone = true; });
    seconds(0.2);
    EXPECT_GT(leftLeg->transform().localPosition().y, 5.0f) << "lifted first";
    EXPECT_EQ(path->activeRotationPoint, 0) << "the passed point stays active during the hop";
    seconds(0.4);
    const gl::Vec3 leftTarget =
        (isRightForward ? turn->leftBack : turn->leftForward)->transform().position();
    const gl::Vec3 rightTarget =
        (isRightForward ? turn->rightForward : turn->rightBack)->transform().position();
    for (gl::SceneObject* leg : {leftLeg, leftLeg1})
        EXPECT_LT(glm::distance(leg->transform().position(), leftTarget), 1e-3f) << leg->name();
    for (gl::SceneObject* leg : {rightLeg, rightLeg1})
        EXPECT_LT(glm::distance(leg->transform().position(), rightTarget), 1e-3f) << leg->name();
    EXPECT_EQ(path->activeRotationPoint, 1);
    EXPECT_TRUE(glideDone);
    // The next segment runs along +X: leftBack's x plus the X offset; y and z stay.
    EXPECT_NEAR(follow->transform().position().x, 10.0f + 2.0f, 1e-3f);
    EXPECT_NEAR(follow->transform().position().z, 45.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Sides, TurnJumpTest, ::testing::Bool());

// Describes the segment after the turn and the camera position expected once the glide ends.
struct NextSegmentCase {
    const char* name;
    Axis axis;
    bool positive;
    gl::Vec3 offsetsZ;  // the Z segments' offset, which a climb must not take either
    gl::Vec3 follow;    // where the follow object ends up
};

class NextSegmentTest : public TurnJumpScene,
                        public ::testing::WithParamInterface<NextSegmentCase> {};

// The offset of the segment after the turn, along its axis and towards its direction: leftBack's
// x minus the X offset when the path runs back along X; none at all ahead of a climb.
TEST_P(NextSegmentTest, CameraOffsetFollowsTheNextAxisAndItsDirection) {
    const NextSegmentCase& c = GetParam();
    // Changes the point after the turn, because that one, not the turn itself, decides the offset.
    second->AxisToCheck = c.axis;
    second->isPositive = c.positive;
    legs->cameraOffsetsZ = c.offsetsZ;
    // No callback is passed, so the glide also has to end without one.
    path->JumpTo(true, nullptr);
    seconds(0.6);
    EXPECT_EQ(follow->transform().position(), c.follow);
}

// Running back along X gives 10 - 2 = 8. The climb keeps x at 10 and ignores both the X offset of
// 2 and the Z offset of 4.
INSTANTIATE_TEST_SUITE_P(
    NextAxes, NextSegmentTest,
    ::testing::Values(NextSegmentCase{"MinusX", Axis::X, false, {0, 0, 0}, {10.0f - 2.0f, 5, 45}},
                      NextSegmentCase{"ClimbAddsNoOffset", Axis::Y, true, {0, 4, 4}, {10, 5, 45}}),
    [](const ::testing::TestParamInfo<NextSegmentCase>& param) {
        return std::string(param.param.name);
    });

// A plain TEST_F on a parameterised fixture: it runs once and has no parameter, so GetParam() must
// not be called here.
TEST_F(TurnJumpTest, StepPastTheTurnJumpsOnceAndThePathNeverRunsPastItsEnd) {
    path->points = {turn};  // the turn is the last point
    legs->isRightLegSelected = true;
    rightLeg->transform().setPosition({1, 0, 99});
    follow->transform().setPosition({0, 5, 0});
    leftLeg->transform().setPosition({-1, 0, 99});
    tapAt({1, 0, 100});
    finishStep();
    // Time for the hop, which starts from the step and is not covered by finishStep().
    seconds(0.5);
    EXPECT_EQ(path->activeRotationPoint, 1);
    EXPECT_TRUE(path->allPointsPassed());
    EXPECT_EQ(path->GetActiveAxis(), turn);

    // Still beyond the turn at z 50, so only the finished path prevents another jump. Such a jump
    // would leave the leg on a marker at z 52 instead of 104.
    tapAt({-1, 0, 104});
    finishStep();
    seconds(0.5);
    EXPECT_EQ(path->activeRotationPoint, 1) << "no second jump past the last point";
    EXPECT_NEAR(leftLeg->transform().position().z, 104.0f, 1e-3f);
}

}  // namespace
}  // namespace game::testing
