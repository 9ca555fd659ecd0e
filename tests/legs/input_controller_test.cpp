// The simple tap input on the legs' test level: the tapped screen half picks the leg, which
// rises, moves to the tapped point and lands; taps during the step and the cool-down are dropped.
#include "legs/input_controller.h"
#include "legs/camera_shake.h"
#include "legs/leg_rider.h"
#include "legs/player_script.h"
#include "legs_scene.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "services/local_sound_player.h"

#include <algorithm>

namespace game::testing {
namespace {

// Takes the place of a real rider's reactions, so that a leap changes nothing but the count and
// the tests can tell one throw-off from none or several.
class CountingRider : public LegRider {
public:
    int leaps = 0;
    void StartLeapOff() override { ++leaps; }
    void RecieveStompEffect() override {}
};

class InputControllerTest : public LegsScene {
protected:
    InputControllerTest() {
        legs->setEnabled(false);  // the main controller would answer the same taps
        simpleLeft = &leg("SimpleLeft", -1);
        simpleRight = &leg("SimpleRight", 1);
        gl::SceneObject& o = engine.scene().createObject("SimpleInput");
        input = &o.addComponent<InputController>();
        input->leftLeg = simpleLeft;
        input->rightLeg = simpleRight;
        input->mainCamera = cam;
        // A mask with the ground layer's bit set: a tap whose ray meets nothing on that layer
        // starts no step.
        input->layerMask = 1u << gl::Layers::kGround;
        input->upPosition = 2;
        // Rise and move take 0.3 s together and the default cool-down adds 0.5 s, so a step keeps
        // the input busy for about 0.8 s. The waits in the tests below are chosen around these two
        // moments.
        input->timeToGoUp = 0.1f;
        input->timeToReachTarget = 0.2f;
        // Lets the input start with its legs and camera set before a test taps.
        frames(1);
    }
    // The ground point under screen point `p` (the ground's top is y = 0).
    gl::Vec3 groundUnder(gl::Vec2 p) const {
        const gl::Ray ray = cam->screenPointToRay(p);
        // Solves origin.y + t * direction.y = 0 for t. From a height of 10 with direction.y at
        // -0.5, t is 20. The ray must not run level with the ground, or the division is by zero.
        return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
    }
    // The tap is stamped with the frame count at the moment of the call, so call this directly
    // before running the frames that should see it.
    void tapScreen(gl::Vec2 p) { taps.tap(engine.time().frameCount(), p); }
    gl::Vec2 screen() const { return cam->screenSize(); }
    int soundLines() const {
        return int(std::count_if(log.lines().begin(), log.lines().end(), [](const auto& l) {
            return l.find("LocalSoundPlayer") != std::string::npos;
        }));
    }

    gl::LogCapture log;
    gl::SceneObject* simpleLeft = nullptr;
    gl::SceneObject* simpleRight = nullptr;
    InputController* input = nullptr;
};

TEST_F(InputControllerTest, DefaultsAreTheClassOwn) {
    InputController fresh;
    // The tests below leave coolDownTime alone and time their waits by this 0.5 s.
    EXPECT_FLOAT_EQ(fresh.coolDownTime, 0.5f);
    EXPECT_TRUE(fresh.isSideCamera);
    EXPECT_FALSE(fresh.isAttacking);
}

struct HalfCase {
    const char* name;
    // True splits the screen by height, with the upper part for the left leg; false splits it by
    // width, with the left part for the left leg.
    bool isSideCamera;
    float fx, fy;  // tap as a fraction of the screen's width and height
    bool left;     // the leg that must step
};

// WithParamInterface is used rather than TestWithParam because the fixture is already a googletest
// Test, and TestWithParam would bring in a second one as a base.
class ScreenHalfTest : public InputControllerTest,
                       public ::testing::WithParamInterface<HalfCase> {};

TEST_P(ScreenHalfTest, PicksTheLegAndLandsOnTheTappedPoint) {
    const HalfCase& c = GetParam();
    input->isSideCamera = c.isSideCamera;
    const gl::Vec2 p{screen().x * c.fx, screen().y * c.fy};
    // Worked out before any frame runs, from the camera as it stands at the tap.
    const gl::Vec3 expected = groundUnder(p);
    gl::SceneObject* stepped = c.left ? simpleLeft : simpleRight;
    gl::SceneObject* other = c.left ? simpleRight : simpleLeft;
    const gl::Vec3 otherStart = other->transform().position();
    tapScreen(p);
    // Long enough for the tap to be taken and the leg to be well up towards its height of 2, but
    // too short for it to have landed.
    frames(4);
    EXPECT_TRUE(input->isAttacking);
    EXPECT_GT(stepped->transform().localPosition().y, 0.5f) << "the leg rises first";
    // Past the 0.3 s of movement and still inside the cool-down, so the leg is down while
    // isAttacking holds. The further 0.6 s passes the end at about 0.8 s.
    seconds(0.35);
    EXPECT_NEAR(stepped->transform().position().x, expected.x, 1e-3f);
    EXPECT_NEAR(stepped->transform().position().y, 0.0f, 1e-3f);
    EXPECT_NEAR(stepped->transform().position().z, expected.z, 1e-3f);
    EXPECT_EQ(other->transform().position(), otherStart) << "the other leg stays";
    EXPECT_TRUE(input->isAttacking) << "the cool-down still runs";
    seconds(0.6);
    EXPECT_FALSE(input->isAttacking);
}

// SideLowerIsRight taps at 0.3 of the width, which would be the left leg if the width counted;
// FlatRightIsRight taps at 0.7 of the height, which would be the left leg if the height counted. A
// split along the wrong axis therefore fails.
INSTANTIATE_TEST_SUITE_P(Halves, ScreenHalfTest,
                         ::testing::Values(HalfCase{"SideUpperIsLeft", true, 0.3f, 0.8f, true},
                                           HalfCase{"SideLowerIsRight", true, 0.3f, 0.2f, false},
                                           HalfCase{"FlatLeftIsLeft", false, 0.2f, 0.7f, true},
                                           HalfCase{"FlatRightIsRight", false, 0.8f, 0.7f, false}),
                         [](const ::testing::TestParamInfo<HalfCase>& param) {
                             // Becomes part of the test's name, so googletest accepts only
                             // letters, digits and underscores here, and no two cases may share a
                             // name.
                             return std::string(param.param.name);
                         });

TEST_F(InputControllerTest, TapThatHitsNothingLeavesItIdle) {
    input->layerMask = 1u << gl::Layers::kDefault;  // the ground is not on it
    // Set beforehand so that a tap that wrongly clears it would show.
    game->hasKilledHuman = true;
    tapScreen({screen().x * 0.5f, screen().y * 0.8f});
    frames(3);
    EXPECT_FALSE(input->isAttacking);
    EXPECT_TRUE(game->hasKilledHuman) << "cleared only by a tap that hits";
    EXPECT_FLOAT_EQ(simpleLeft->transform().position().y, 0.0f);
}

TEST_F(InputControllerTest, TapWhileTheGameIsNotRunningIsIgnored) {
    game->isGameRunning = false;
    tapScreen({screen().x * 0.5f, screen().y * 0.8f});
    frames(3);
    EXPECT_FALSE(input->isAttacking);
}

TEST_F(InputControllerTest, TapsDuringTheStepAndTheCoolDownAreDropped) {
    const gl::Vec2 first{screen().x * 0.5f, screen().y * 0.8f};
    // In the lower half, so it asks for the right leg. That leg's standing still is what proves
    // that the early taps were dropped, and the left leg's landing point shows that they did not
    // redirect the step either.
    const gl::Vec2 second{screen().x * 0.7f, screen().y * 0.2f};
    const gl::Vec3 firstPoint = groundUnder(first);
    const gl::Vec3 rightStart = simpleRight->transform().position();
    tapScreen(first);
    frames(4);
    tapScreen(second);  // during the rise
    seconds(0.35);      // landed
    tapScreen(second);  // within the default 0.5 s cool-down
    seconds(0.3);
    EXPECT_EQ(simpleRight->transform().position(), rightStart);
    EXPECT_NEAR(simpleLeft->transform().position().z, firstPoint.z, 1e-3f);
    // Brings the total past the 0.8 s of step and cool-down. The dropped taps must not have been
    // kept for this moment, or isAttacking would be true again.
    seconds(0.3);
    EXPECT_FALSE(input->isAttacking);
    tapScreen(second);  // after the cool-down: taken
    seconds(0.4);
    EXPECT_NEAR(simpleRight->transform().position().z, groundUnder(second).z, 1e-3f);
}

TEST_F(InputControllerTest, TapOnTheDividingLineIsDroppedAndTheNextTapIsTaken) {
    // Whole-number halving, as in 1001 / 2 = 500. A tap exactly at this height belongs to neither
    // leg, and one pixel higher belongs to the left one.
    const float half = float(int(screen().y) / 2);
    tapScreen({screen().x * 0.5f, half});
    frames(3);
    // With no leg chosen, no step would ever end and clear isAttacking, so the flag must not be
    // set for such a tap.
    EXPECT_FALSE(input->isAttacking) << "must not hold the legs for good";
    EXPECT_FLOAT_EQ(simpleLeft->transform().position().y, 0.0f);
    EXPECT_FLOAT_EQ(simpleRight->transform().position().y, 0.0f);
    tapScreen({screen().x * 0.5f, half + 1.0f});
    frames(3);
    EXPECT_TRUE(input->isAttacking);
}

class SimpleComboTest : public InputControllerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SimpleComboTest, CoolDownEndRaisesTheComboAfterAKillAndResetsItOtherwise) {
    const bool killed = GetParam();
    level->currentMulti = 2.0f;
    // Starts as true in both cases, so that the tap's clearing of it can be seen.
    game->hasKilledHuman = true;
    tapScreen({screen().x * 0.5f, screen().y * 0.8f});
    frames(3);
    EXPECT_FALSE(game->hasKilledHuman) << "the tap clears it";
    seconds(0.35);
    // Has to come after the tap, which would wipe it, and before the cool-down ends, which is when
    // it is read. This stands for a kill made by the landing.
    game->hasKilledHuman = killed;
    seconds(0.3);
    EXPECT_FLOAT_EQ(level->currentMulti, 2.0f) << "settled only when the cool-down ends";
    seconds(0.3);
    EXPECT_FALSE(input->isAttacking);
    // Starting from 2, a kill adds 0.5 to the multiplier, while a step without one drops it to 1
    // and does not merely leave it at 2.
    EXPECT_FLOAT_EQ(level->currentMulti, killed ? 2.5f : 1.0f);
    EXPECT_EQ(game->hasKilledHuman, killed) << "left for the next tap to clear";
}

INSTANTIATE_TEST_SUITE_P(KillOrNot, SimpleComboTest, ::testing::Bool());

TEST_F(InputControllerTest, OnlyTheLeftStepThrowsOffItsRidersAndPlaysALandingSound) {
    gl::SceneObject& playerObject = engine.scene().createObject("SimplePlayer");
    PlayerScript& player = playerObject.addComponent<PlayerScript>();
    game->playerScript = &player;
    auto& leftRider = engine.scene().createObject("LeftRider").addComponent<CountingRider>();
    auto& rightRider = engine.scene().createObject("RightRider").addComponent<CountingRider>();
    // One rider on each side, so a throw-off on the wrong side shows both in the counts and in the
    // sizes of the lists.
    player.attackingMeLeft.push_back(leftRider);
    player.attackingMeRight.push_back(rightRider);
    // No audio manager in this level: each clip played logs one line, which counts the sounds.
    auto& sounds = engine.scene().createObject("Sounds").addComponent<LocalSoundPlayer>();
    // Two clips to choose from, yet one landing must give one log line and not one for each clip.
    sounds.clips = {"land_a", "land_b"};
    input->soundPlayer = &sounds;
    frames(1);

    // Comes after the frame that starts the new components, so that nothing logged by the set-up
    // is counted as a sound.
    log.clear();
    tapScreen({screen().x * 0.5f, screen().y * 0.2f});  // lower half: the right leg
    // One second outlasts the step and its cool-down, about 0.8 s, so the left tap that follows is
    // not dropped.
    seconds(1.0);
    EXPECT_EQ(rightRider.leaps, 0);
    EXPECT_EQ(player.attackingMeRight.size(), 1u) << "the right leg's riders stay";
    EXPECT_EQ(soundLines(), 0) << "the right leg lands silently";

    tapScreen({screen().x * 0.5f, screen().y * 0.8f});  // upper half: the left leg
    seconds(1.0);
    EXPECT_EQ(leftRider.leaps, 1);
    EXPECT_TRUE(player.attackingMeLeft.empty());
    EXPECT_EQ(soundLines(), 1) << "one landing sound";
}

TEST_F(InputControllerTest, LandingStartsACameraShake) {
    auto& shake = engine.scene().createObject("Shake").addComponent<CameraShake>();
    registry->cameraShake = &shake;
    shake.ShakeDuration = 5.0f;  // outlasts the test, so the update's countdown cannot end it
    tapScreen({screen().x * 0.5f, screen().y * 0.2f});
    frames(4);
    EXPECT_FLOAT_EQ(shake.ShakeElapsedTime, 0.0f) << "not before the landing";
    seconds(0.35);
    // The landing sets the countdown to 5, and less than half a second of it can have passed
    // since, so the value must still be above 4.
    EXPECT_GT(shake.ShakeElapsedTime, 4.0f);
}

}  // namespace
}  // namespace game::testing
