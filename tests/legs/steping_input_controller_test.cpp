/*
 * Plays taps through the stepping controller and checks where the feet, the camera and the combo
 * end up. A tap on the ground lifts the selected leg and its twin, moves them and lands them;
 * landing flips the selection, and a cooldown then blocks further taps. The tests rely on that
 * order, so each further step waits for the previous one to finish. Other groups cover taps that
 * must be dropped, the side clamp between the feet, and the level end, where a countdown and the
 * camera react to the legs' midpoint.
 */
#include "legs_scene.h"

#include "legs/player_script.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <gmock/gmock.h>

namespace game::testing {
namespace {

using StepingInputControllerTest = LegsScene;

// The timing is read at two points: by 0.35 s after the first frames the foot is down but the
// cooldown runs, and another 0.35 s later the controller accepts a tap again. The right leg's
// target is the same point that was ignored earlier, so its standing still in between shows that
// the early tap was not queued.
TEST_F(StepingInputControllerTest, TapsStepLeftThenRightThroughLiftMoveAndCooldown) {
    tapAt({-2, 0, 6});
    frames(3);
    EXPECT_TRUE(legs->isAttacking);
    EXPECT_GT(leftLeg->transform().localPosition().y, 0.5f) << "the left leg lifts first";
    EXPECT_GT(leftLeg1->transform().localPosition().y, 0.5f) << "and its twin with it";
    EXPECT_FLOAT_EQ(rightLeg->transform().position().z, 0.0f);

    tapAt({3, 0, 9});  // during the step: ignored
    seconds(0.35);
    EXPECT_NEAR(leftLeg->transform().position().z, 6.0f, 1e-3f);
    EXPECT_NEAR(leftLeg->transform().position().y, 0.0f, 1e-3f) << "landed on the ground";
    EXPECT_NEAR(leftLeg1->transform().position().z, 6.0f, 1e-3f);
    EXPECT_TRUE(legs->isRightLegSelected) << "the selection flips at landing";
    EXPECT_TRUE(legs->isAttacking) << "the cooldown still runs";
    EXPECT_FLOAT_EQ(rightLeg->transform().position().z, 0.0f) << "the tap during the step";

    seconds(0.35);
    EXPECT_FALSE(legs->isAttacking);
    tapAt({3, 0, 9});
    finishStep();
    EXPECT_NEAR(rightLeg->transform().position().z, 9.0f, 1e-3f);
    EXPECT_NEAR(rightLeg1->transform().position().x, 3.0f, 1e-3f);
    EXPECT_FALSE(legs->isRightLegSelected);
    EXPECT_NEAR(leftLeg->transform().position().z, 6.0f, 1e-3f) << "the left leg stays";
}

// One cause per case. Each is set up alone, with a tap at a point that does start a step in the
// plain scene.
enum class DropReason { NotRunning, NotGround, OverUi };

class DroppedTapTest : public LegsScene, public ::testing::WithParamInterface<DropReason> {};

TEST_P(DroppedTapTest, StartsNoStep) {
    gl::Scene& scene = engine.scene();
    switch (GetParam()) {
        case DropReason::NotRunning:
            game->isGameRunning = false;
            break;
        case DropReason::NotGround: {
            gl::SceneObject& rock = scene.createObject("Rock");  // Default layer, in the mask
            rock.transform().setPosition({-2, 0, 6});
            // The box reaches 1.5 above the ground and covers the tapped point, so the pointer
            // meets the rock before the ground.
            rock.addComponent<gl::BoxCollider>().setSize({3, 3, 3});
            break;
        }
        case DropReason::OverUi: {
            gl::SceneObject& root = scene.createObject("Canvas");
            root.addComponent<gl::Canvas>();
            gl::SceneObject& panel = scene.createObject("Panel", &root);
            // Anchors from 0 to 1 stretch the panel over the whole canvas, so the tap lies over it
            // wherever it falls.
            panel.addComponent<gl::RectTransform>().setAnchors({0, 0}, {1, 1});
            panel.addComponent<gl::Image>();
            break;
        }
    }
    tapAt({-2, 0, 6});
    frames(3);
    EXPECT_FALSE(legs->isAttacking);
    EXPECT_FLOAT_EQ(leftLeg->transform().position().y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Reasons, DroppedTapTest,
                         ::testing::Values(DropReason::NotRunning, DropReason::NotGround,
                                           DropReason::OverUi));

// The cover is as large as the panel of the OverUi case, which blocks the tap. What differs is the
// image's name and that it is the selected object.
TEST_F(StepingInputControllerTest, TapOverUiStepsWhenPointerImageIsSelected) {
    gl::SceneObject& root = engine.scene().createObject("Canvas");
    root.addComponent<gl::Canvas>();
    gl::SceneObject& marker = engine.scene().createObject("PointerImage", &root);
    marker.addComponent<gl::RectTransform>().setAnchors({0, 0}, {1, 1});
    marker.addComponent<gl::Image>();
    ui->setSelectedObject(&marker);
    tapAt({-2, 0, 6});
    frames(3);
    EXPECT_TRUE(legs->isAttacking);
}

TEST_F(StepingInputControllerTest, TutorialTapAcceptsAnyColliderOfTheMask) {
    gl::SceneObject& rock = engine.scene().createObject("Rock");
    // The top face lies at -0.5 + 1.5 = 1, which is the height of the tap and of the expected
    // landing.
    rock.transform().setPosition({-2, -0.5f, 6});
    rock.addComponent<gl::BoxCollider>().setSize({3, 3, 3});
    tapAt({-2, 1, 6});
    frames(2);
    EXPECT_FALSE(legs->isAttacking) << "an ordinary tap needs the ground";
    legs->ProcessInputForTutorial();  // the pointer still rests over the rock
    EXPECT_TRUE(legs->isAttacking);
    finishStep();
    EXPECT_NEAR(leftLeg->transform().position().y, 1.0f, 1e-3f) << "on top of the rock";
}

// One tap and the landing it must give. The axis and sign describe the walking direction, which
// decides the side each foot has to keep; the name becomes the test's suffix.
struct ClampCase {
    const char* name;
    Axis axis;
    bool positive;
    bool rightLeg;
    gl::Vec3 tap;
    gl::Vec3 landing;
};

class SideClampTest : public LegsScene, public ::testing::WithParamInterface<ClampCase> {};

// Other leg objects: left at x -1 / z 0 (both), right at x 1 / z 0 (both); d = 1.
TEST_P(SideClampTest, KeepsTheFootOnItsOwnSide) {
    const ClampCase& c = GetParam();
    turn->AxisToCheck = c.axis;
    turn->isPositive = c.positive;
    legs->minimumFootDistance = 1;
    legs->isRightLegSelected = c.rightLeg;
    legs->dontMoveCamera = true;  // keeps the turn jump out of this test
    // The legs are moved so that the clamp works on z here. Each twin stands 1 nearer the middle
    // than its primary leg, so the two objects of the other leg give different limits.
    if (c.axis == Axis::X) {      // along X the legs stand side by side in z
        leftLeg->transform().setPosition({0, 0, 2});
        leftLeg1->transform().setPosition({0, 0, 1});
        rightLeg->transform().setPosition({0, 0, -2});
        rightLeg1->transform().setPosition({0, 0, -1});
    }
    tapAt(c.tap);
    finishStep();
    const gl::SceneObject* stepped = c.rightLeg ? rightLeg : leftLeg;
    const gl::Vec3 at = stepped->transform().position();
    EXPECT_NEAR(at.x, c.landing.x, 1e-3f);
    EXPECT_NEAR(at.z, c.landing.z, 1e-3f);
}

// The limit is the other leg's coordinate plus or minus the distance 1. Walking towards +Z, the
// right foot needs x of at least -1 + 1 = 0, so a tap at -3 lands at 0 and one at 4 is kept.
// Towards -Z the sides swap: the right foot may go no higher than -1 - 1 = -2. Along +X the left
// objects at z 2 and 1 allow the right foot 1 and then 0, so it lands at 0. The Y axis applies no
// limit.
INSTANTIATE_TEST_SUITE_P(
    Segments, SideClampTest,
    ::testing::Values(
        ClampCase{"PlusZRightPulledOut", Axis::Z, true, true, {-3, 0, 5}, {0, 0, 5}},
        ClampCase{"PlusZRightFree", Axis::Z, true, true, {4, 0, 5}, {4, 0, 5}},
        ClampCase{"PlusZLeftPulledOut", Axis::Z, true, false, {3, 0, 5}, {0, 0, 5}},
        ClampCase{"MinusZRightKeepsLowX", Axis::Z, false, true, {3, 0, -5}, {-2, 0, -5}},
        ClampCase{"MinusZLeftKeepsHighX", Axis::Z, false, false, {-3, 0, -5}, {2, 0, -5}},
        // The second object of the other leg is tested after the first and decides here.
        ClampCase{"PlusXRightBelowBothLeftObjects", Axis::X, true, true, {6, 0, 5}, {6, 0, 0}},
        ClampCase{"PlusXLeftAboveBothRightObjects", Axis::X, true, false, {6, 0, -5}, {6, 0, 0}},
        ClampCase{"ClimbUnchanged", Axis::Y, true, true, {-3, 0, 5}, {-3, 0, 5}}),
    [](const ::testing::TestParamInfo<ClampCase>& param) { return std::string(param.param.name); });

class ComboTest : public LegsScene, public ::testing::WithParamInterface<bool> {};

// The checks fall at about 0.55 s and 0.75 s after the tap, on either side of the cooldown's end.
// A kill takes the multiplier from 2 to 2.5 and no kill takes it to 1. The kill flag must be
// cleared as well, or the next step would count the same kill again.
TEST_P(ComboTest, StepEndRaisesTheComboAfterAKillAndResetsItOtherwise) {
    const bool killed = GetParam();
    level->currentMulti = 2.0f;
    tapAt({-2, 0, 6});
    seconds(0.35);
    game->hasKilledHuman = killed;  // a human died under the foot during the step
    seconds(0.2);
    EXPECT_FLOAT_EQ(level->currentMulti, 2.0f) << "settled only when the cooldown ends";
    seconds(0.2);
    EXPECT_FALSE(legs->isAttacking);
    EXPECT_FLOAT_EQ(level->currentMulti, killed ? 2.5f : 1.0f)
        << "the combo is settled once per step, not once per leg object";
    EXPECT_FALSE(game->hasKilledHuman);
}

INSTANTIATE_TEST_SUITE_P(KillOrNot, ComboTest, ::testing::Bool());

TEST_F(StepingInputControllerTest, CameraFollowsForwardAfterALandingAndNeverBack) {
    legs->cameraOffsetsZ = {0, 0, 3};
    leftLeg->transform().setPosition({-1, 0, 10});
    follow->transform().setPosition({4, 7, 5});
    legs->isRightLegSelected = true;
    tapAt({1, 0, 12});
    finishStep();
    const gl::Vec3 f = follow->transform().position();
    EXPECT_NEAR(f.z, 14.0f, 1e-3f) << "(10 + 12) / 2 + 3";
    EXPECT_FLOAT_EQ(f.x, 4.0f);
    EXPECT_FLOAT_EQ(f.y, 7.0f);

    // The camera is now ahead of its target: the legs at 11 and 12 would ask for 11.5 + 3 = 14.5,
    // and going there from 20 would be a move back.
    follow->transform().setPosition({4, 7, 20});
    tapAt({-1, 0, 11});
    finishStep();
    EXPECT_FLOAT_EQ(follow->transform().position().z, 20.0f);
}

// The level's end point at z 10, its countdown 2 s: taps still step the legs while it runs.
class LevelEndStepsTest : public LegsScene {
protected:
    LevelEndStepsTest() {
        gl::SceneObject& end = engine.scene().createObject("End");
        end.transform().setPosition({0, 0, 10});
        player = &legs->sceneObject().addComponent<PlayerScript>();
        player->totalHealth = 100;
        player->EndPosition = &end;
        // Reaching the end is judged with a margin of 2, so a midpoint at z 10 counts as arrived
        // and one at z 20 does not.
        player->endPositionThreshold = 2;
        player->LevelEndCountDown = 2;
        game->playerScript = player;
        legs->cameraOffsetsZ = {0, 0, 3};
        legs->levelEndCamera_Position = {0, 5, 12};
        frames(1);
    }
    // Left then right, each to `z` at its own side.
    void stepBothTo(float z) {
        // Needs the left leg to be selected on entry and leaves it selected again, so calls can
        // follow each other. Each tap waits for the step before it, because a tap during a step is
        // ignored.
        tapAt({-1, 0, z});
        finishStep();
        tapAt({1, 0, z});
        finishStep();
    }
    float followZ() const { return follow->transform().position().z; }
    PlayerScript* player = nullptr;
};

TEST_F(LevelEndStepsTest, LegsWalkedPastTheEndKeepItInViewAndFinishOnceBackWithin) {
    stepBothTo(10);
    ASSERT_TRUE(player->reachedEndPoint);
    // The midpoint 10 plus the offset 3.
    EXPECT_NEAR(followZ(), 13.0f, 1e-3f) << "framing the legs on the end point";
    const float left = player->CountDownTimer;
    // Enough time must be left for the legs to walk out of range before the countdown ends,
    // otherwise the waiting part below would test nothing.
    EXPECT_GT(left, 0.5f);

    stepBothTo(20);  // on past the end: the countdown waits, the camera holds on the end
    EXPECT_NEAR(legs->GetMidpointOfLegs().z, 20.0f, 1e-3f);
    EXPECT_NEAR(followZ(), 13.0f, 1e-3f);
    const float waiting = player->CountDownTimer;
    seconds(1);
    // Compared as equal, since the countdown must stand still and not just slow down.
    EXPECT_FLOAT_EQ(player->CountDownTimer, waiting);
    EXPECT_FALSE(player->stopPlayer);

    stepBothTo(10);  // and back: the rest of the countdown runs out
    // As long as the full countdown, so whatever remained of it has run out.
    seconds(2);
    ASSERT_TRUE(player->stopPlayer);
    finishStep();  // the level-end glide
    EXPECT_EQ(follow->transform().localPosition(), legs->levelEndCamera_Position);
    stepBothTo(20);  // steps after the hand-over leave the end view alone
    EXPECT_EQ(follow->transform().localPosition(), legs->levelEndCamera_Position);
}

// The results are (-4 + 2) / 2, (0 + 2) / 2 and (2 + 6) / 2. The twins are not moved along, so
// counting them in would shift the result.
TEST_F(StepingInputControllerTest, MidpointIsBetweenThePrimaryLegs) {
    leftLeg->transform().setPosition({-4, 0, 2});
    rightLeg->transform().setPosition({2, 2, 6});
    EXPECT_EQ(legs->GetMidpointOfLegs(), gl::Vec3(-1, 1, 4));
}

}  // namespace
}  // namespace game::testing
