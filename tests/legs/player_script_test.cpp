// The legs' health, the humans on each leg, the stomp's stun and knock-back, and the level end,
// played in a real engine with the real HUD, end screen, humans and managers.
#include "legs/player_script.h"
#include "legs/partner_move_out_script.h"
#include "legs/steping_input_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/ui/text.h"
#include "services/fb_manager.h"
#include "state/game_manager.h"
#include "state/level.h"
#include "state/reference_manager.h"
#include "state/ui_manager.h"
#include "tests/support/game_test_engine.h"
#include "ui/game_over_screen.h"
#include "ui/game_play_screen.h"
#include "world/human_script.h"
#include "world/leap_arc.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using game::HumanScript;
using game::PlayerScript;

using gl::app::kHumansLayer;
// Fifty frames make one simulated second, so the frame counts below read as times: 50 is 1 s, 150
// is 3 s, 10 is 0.2 s.
constexpr double kFrame = 0.02;

// Builds the scene by hand and wires the public fields of the components directly, as no content
// is loaded. The raw pointers refer to objects the scene owns, so they must not be deleted here
// and go stale once their object is destroyed.
class PlayerScriptTest : public ::testing::Test {
protected:
    game::test::GameTestEngine gameEngine;
    // Bound to the member above, so it has to stay declared after gameEngine.
    gl::Engine& engine = gameEngine.engine();
    gl::LogCapture log;
    PlayerScript* player = nullptr;
    game::StepingInputController* legs = nullptr;
    gl::SceneObject* leftLeg = nullptr;
    gl::SceneObject* rightLeg = nullptr;
    game::GameManager* gameManager = nullptr;
    game::UiManager* ui = nullptr;
    game::GamePlayScreen* hud = nullptr;
    gl::Text* healthText = nullptr;
    gl::Text* countDownText = nullptr;
    game::GameOverScreen* endScreen = nullptr;
    gl::SceneObject* nextButton = nullptr;
    gl::SceneObject* endPoint = nullptr;
    gl::SceneObject* cameraFollow = nullptr;

    // Everything is wired before the single frame at the end, so that the components find their
    // references when they first run. A field set after that frame is not seen by the start-up
    // work.
    void SetUp() override {
        gl::Scene& scene = engine.scene();

        gl::SceneObject& registryObject = scene.createObject("Managers");
        auto& registry = registryObject.addComponent<game::ReferenceManager>();
        gameManager = &registryObject.addComponent<game::GameManager>();
        ui = &registryObject.addComponent<game::UiManager>();
        registry.gameManager = gameManager;
        registry.uiManager = ui;

        gl::SceneObject& hudObject = scene.createObject("HUD");
        hud = &hudObject.addComponent<game::GamePlayScreen>();
        healthText = &scene.createObject("Health", &hudObject).addComponent<gl::Text>();
        hud->healthBarText = healthText;
        ui->gamePlayScreen = hud;
        countDownText = &scene.createObject("CountDown").addComponent<gl::Text>();
        // A non-empty text makes the clearing at the hand-over visible. A test that expects "3" in
        // the middle of a countdown is reading this value.
        countDownText->setText("3");
        ui->GameEndCountDownText = countDownText;

        gl::SceneObject& endObject = scene.createObject("GameOver");
        endScreen = &endObject.addComponent<game::GameOverScreen>();
        nextButton = &scene.createObject("Next", &endObject);
        endScreen->NextButton = nextButton;
        // The end screen starts closed. Its Next child keeps its own active flag, so
        // nextButton->activeSelf() is true even under the closed screen, and a false there means
        // that a loss switched it off.
        endObject.setActive(false);
        ui->gameOverScreen = endScreen;

        gl::SceneObject& body = scene.createObject("Player");
        leftLeg = &scene.createObject("LeftLeg");
        rightLeg = &scene.createObject("RightLeg");
        // With StunnRadius 4 the two spheres stay apart here, the left one covering x from -9 to
        // -1 and the right one from 1 to 9. Tests that need an overlap move the legs closer first.
        leftLeg->transform().setPosition({-5.0f, 0.0f, 0.0f});
        rightLeg->transform().setPosition({5.0f, 0.0f, 0.0f});
        cameraFollow = &scene.createObject("CameraFollow");
        legs = &body.addComponent<game::StepingInputController>();
        legs->leftLeg = leftLeg;
        legs->rightLeg = rightLeg;
        legs->cameraFollowObject = cameraFollow;
        legs->cooldownTime = 0.5f;
        legs->levelEndCamera_Position = {0.0f, 8.0f, -6.0f};
        player = &body.addComponent<PlayerScript>();
        player->totalHealth = 100.0f;
        // This field is a bit mask, while setLayer in addHuman takes the layer's index, hence the
        // shift.
        player->humansLayer = 1u << kHumansLayer;
        player->StunnRadius = 4.0f;
        endPoint = &scene.createObject("End");
        // The legs start 50 units away against a threshold of 1, so the level end cannot begin
        // until a test moves them.
        endPoint->transform().setPosition({0.0f, 0.0f, 50.0f});
        player->EndPosition = endPoint;
        player->endPositionThreshold = 1.0f;
        gameManager->playerScript = player;
        gameManager->inputController = legs;

        // The start-up work happens in this frame. Nothing above sets currentHealth or the health
        // text, yet the first test reads both right after it.
        engine.run(1, kFrame);
    }

    // Adds a human at the given position, on the layer in the player's mask and with a small
    // collider. Callers run one frame before they use it, so that its own start-up has happened.
    HumanScript& addHuman(const gl::Vec3& at) {
        gl::SceneObject& object = engine.scene().createObject("Human");
        object.setLayer(kHumansLayer);
        object.transform().setPosition(at);
        object.addComponent<gl::SphereCollider>().setRadius(0.25f);
        game::LeapArc& launcher = object.addComponent<game::LeapArc>();
        HumanScript& human = object.addComponent<HumanScript>();
        human.leapTool = &launcher;  // content wires every human's launcher
        return human;
    }

    void placeLegs(const gl::Vec3& left, const gl::Vec3& right) {
        leftLeg->transform().setPosition(left);
        rightLeg->transform().setPosition(right);
    }

    // Reads the screen's own flag, the one that SetUp clears and some tests clear again to see
    // whether the screen is reopened.
    bool endScreenShown() const { return endScreen->sceneObject().activeSelf(); }
};

// ---- health ----------------------------------------------------------------------------------

TEST_F(PlayerScriptTest, StartsAtFullHealthAndShowsItAsAGain) {
    // 100 comes from totalHealth, since the fixture leaves currentHealth alone.
    EXPECT_FLOAT_EQ(player->currentHealth, 100.0f);
    EXPECT_EQ(healthText->text(), "100");
    EXPECT_EQ(healthText->color(), gl::Color::green());
    EXPECT_FALSE(player->stopPlayer);
}

// One loss: the state put on the player before OnDamage, and what must hold after it. For
// PastZero, 10 - 25 gives -15, which has to be stored and shown as 0.
struct LossCase {
    const char* name;
    bool reachedEnd;
    float before, loss, after;
    bool ends;  // the loss screen opens without the way on, play stops and the HUD goes
};

// Each case runs with a fresh fixture, so the health, the end screen and the running flag do not
// carry over from one case to the next.
class PlayerLossTest : public PlayerScriptTest, public ::testing::WithParamInterface<LossCase> {};

// The loss is applied with no frame run afterwards, so the text, the end screen and the running
// flag must change inside OnDamage itself.
TEST_P(PlayerLossTest, StopsAtZeroAndEndsTheGameThere) {
    const LossCase& c = GetParam();
    player->reachedEndPoint = c.reachedEnd;
    player->currentHealth = c.before;
    player->OnDamage(c.loss);

    EXPECT_FLOAT_EQ(player->currentHealth, c.after);
    EXPECT_EQ(healthText->text(), gl::formatGeneral(c.after));
    EXPECT_EQ(healthText->color(), gl::Color::red());
    EXPECT_EQ(endScreenShown(), c.ends);
    // The way on is tied to the same flag as the rest: a survivable loss such as 100 - 30 has to
    // leave the button, the running flag and the HUD as they were.
    EXPECT_EQ(nextButton->activeSelf(), !c.ends);
    EXPECT_EQ(gameManager->isGameRunning, !c.ends);
    EXPECT_EQ(hud->sceneObject().activeSelf(), !c.ends);
}

// The lambda turns the name field into the test's suffix, so names must be unique and made of
// characters GoogleTest accepts in a test name, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Losses, PlayerLossTest,
    ::testing::Values(LossCase{"PastZero", false, 10.0f, 25.0f, 0.0f, true},
                      LossCase{"ToExactlyZero", false, 100.0f, 100.0f, 0.0f, true},
                      LossCase{"AboveZero", false, 100.0f, 30.0f, 70.0f, false},
                      // The legs at the end point have not won yet: the countdown still runs.
                      LossCase{"AfterReachingTheEnd", true, 10.0f, 25.0f, 0.0f, true}),
    [](const ::testing::TestParamInfo<LossCase>& param) { return std::string(param.param.name); });

TEST_F(PlayerScriptTest, EveryFurtherLossAtZeroEndsTheGameAgain) {
    player->currentHealth = 10.0f;
    player->OnDamage(25.0f);
    ASSERT_TRUE(endScreenShown());

    // Undoes the visible result of the first loss by hand. The screen can then be open and the
    // button off again only if the second loss ran the ending anew.
    endScreen->sceneObject().setActive(false);
    nextButton->setActive(true);
    player->OnDamage(1.0f);
    EXPECT_FLOAT_EQ(player->currentHealth, 0.0f);
    EXPECT_EQ(healthText->text(), "0");
    EXPECT_TRUE(endScreenShown());
    EXPECT_FALSE(nextButton->activeSelf());
}

TEST_F(PlayerScriptTest, GainIsClampedToZeroAndFullHealthAndNeverEndsTheGame) {
    struct Case {
        float before, gain, after;
    };
    // The sums before clamping are 120, -20, 70 and -10, so the upper bound, the lower bound and
    // the untouched middle are covered. The last case starts below zero and shows that the result
    // is clamped, not just the gain.
    for (const Case& c : {Case{90.0f, 30.0f, 100.0f}, Case{10.0f, -30.0f, 0.0f},
                          Case{50.0f, 20.0f, 70.0f}, Case{-15.0f, 5.0f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.before << " + " << c.gain);
        player->currentHealth = c.before;
        player->AddHealth(c.gain);
        EXPECT_FLOAT_EQ(player->currentHealth, c.after);
        EXPECT_EQ(healthText->text(), gl::formatGeneral(c.after));
        // The colour tells which method was called, not the sign of the amount: adding -30 still
        // shows green, and reaching 0 this way leaves the end screen closed.
        EXPECT_EQ(healthText->color(), gl::Color::green());
        EXPECT_FALSE(endScreenShown());
    }
}

// NaN compares false with everything, so a plain clamp or a test against zero may let it through,
// and health would stay NaN after any later sum. Both methods therefore have to turn it away
// before the arithmetic.
TEST_F(PlayerScriptTest, NotANumberIsLoggedAndLeavesHealthAlone) {
    player->OnDamage(std::nanf(""));
    player->AddHealth(std::nanf(""));
    EXPECT_FLOAT_EQ(player->currentHealth, 100.0f);
    EXPECT_FALSE(endScreenShown());
    // At least one line per call; a lower bound, because the capture also holds whatever else was
    // logged since the fixture was built.
    EXPECT_GE(log.lines().size(), 2u);
}

// ---- humans on the legs ----------------------------------------------------------------------

TEST_F(PlayerScriptTest, JumpLocationsComeFromTheNamedLegOnly) {
    std::vector<gl::SceneObject*> left;
    for (int i = 0; i < 3; ++i) left.push_back(&engine.scene().createObject("L"));
    gl::SceneObject& right = engine.scene().createObject("R");
    for (auto* l : left) player->locationsLeft.push_back(l);
    player->locationsRight.push_back(&right);

    std::set<gl::SceneObject*> seen;
    // If the three points are equally likely, the chance that 200 draws miss one of them is about
    // 3 * (2/3)^200, which is practically zero, so the random choice does not make this test
    // flaky.
    for (int i = 0; i < 200; ++i) {
        gl::SceneObject* chosen = player->GetJumpLocation(true).get();
        ASSERT_NE(std::find(left.begin(), left.end(), chosen), left.end());
        seen.insert(chosen);
    }
    EXPECT_EQ(seen.size(), left.size());  // the whole list is in play, the last entry too
    EXPECT_EQ(player->GetJumpLocation(false).get(), &right);
}

// With an empty list there is no entry to pick, so the caller gets an empty reference and must
// test it before use.
TEST_F(PlayerScriptTest, JumpLocationOfALegWithoutPointsIsEmptyAndLogged) {
    EXPECT_FALSE(player->GetJumpLocation(true));
    EXPECT_FALSE(log.lines().empty());
}

TEST_F(PlayerScriptTest, EmptyingALegThrowsEachLiveHumanOffAndLeavesTheOtherLeg) {
    HumanScript& a = addHuman({-5.0f, 2.0f, 0.0f});
    HumanScript& b = addHuman({-5.0f, 2.0f, 0.5f});
    HumanScript& gone = addHuman({-5.0f, 2.0f, 1.0f});
    HumanScript& onRight = addHuman({5.0f, 2.0f, 0.0f});
    engine.run(1, kFrame);
    // Puts the humans by hand into the state of one that sits on a leg, instead of playing the
    // leap that leads there.
    for (HumanScript* h : {&a, &b, &gone, &onRight}) {
        h->isWalking = false;
        h->isAttacking = true;
    }
    // The human about to be destroyed stands between two live ones, so a loop that stopped at the
    // dead entry would leave b on the leg.
    player->attackingMeLeft = {&a, &gone, &b};
    player->attackingMeRight = {&onRight};
    engine.scene().destroy(gone.sceneObject());
    // Lets the destruction take effect before the list is walked, while the entry for the
    // destroyed human is still in it.
    engine.run(1, kFrame);

    player->RemoveThoseAttackingMe(true);

    for (HumanScript* h : {&a, &b}) {
        EXPECT_TRUE(h->isLeaping);
        EXPECT_FALSE(h->isAttacking);
    }
    EXPECT_TRUE(player->attackingMeLeft.empty());
    EXPECT_TRUE(onRight.isAttacking);
    EXPECT_FALSE(onRight.isLeaping);
    EXPECT_EQ(player->attackingMeRight.size(), 1u);

    // The list is gone with the first call: a second one throws nobody.
    a.isLeaping = false;
    // Together with the line above this restores the attacking state; otherwise the leap from the
    // first call would look like a second throw.
    a.isAttacking = true;
    player->RemoveThoseAttackingMe(true);
    EXPECT_FALSE(a.isLeaping);
    EXPECT_TRUE(a.isAttacking);
}

// ---- stomp: stun and knock-back ---------------------------------------------------------------

TEST_F(PlayerScriptTest, StompKnocksBackWithinHalfTheRadiusAndStunsBeyond) {
    // Legs at x = -5 and 5, StunnRadius 4: half the radius is 2.
    HumanScript& close = addHuman({-5.0f, 0.0f, 1.9f});
    // Exactly 2 from the left leg. The knock-back needs a distance strictly below half the radius,
    // so this human is stunned while the one at 1.9 is thrown.
    HumanScript& atHalf = addHuman({-5.0f, 0.0f, 2.0f});
    HumanScript& rightStunned = addHuman({5.0f, 0.0f, -3.0f});
    // 5 away from either leg, beyond the radius of 4 even with the collider's 0.25 added.
    HumanScript& outside = addHuman({0.0f, 0.0f, 0.0f});
    engine.run(1, kFrame);

    player->StunnHumans();

    EXPECT_TRUE(close.stompData.shouldKnockback);
    EXPECT_TRUE(close.isLeaping);
    EXPECT_FALSE(close.isStunned);
    EXPECT_EQ(close.stompData.worldPosOfStomp, leftLeg->transform().position());

    EXPECT_FALSE(atHalf.stompData.shouldKnockback);
    EXPECT_TRUE(atHalf.isStunned);
    // The first component stands for the left leg and the second for the right; 1 marks the leg
    // whose stomp took the human.
    EXPECT_EQ(atHalf.stompData.inStompRange, gl::Vec2(1.0f, 0.0f));

    EXPECT_TRUE(rightStunned.isStunned);
    EXPECT_EQ(rightStunned.stompData.worldPosOfStomp, rightLeg->transform().position());
    EXPECT_EQ(rightStunned.stompData.inStompRange, gl::Vec2(0.0f, 1.0f));

    EXPECT_FALSE(outside.isStunned);
    EXPECT_FALSE(outside.isLeaping);
    EXPECT_EQ(outside.stompData.inStompRange, gl::Vec2(0.0f));
}

TEST_F(PlayerScriptTest, HumanInBothSpheresIsHandledOnceByTheNearerLegAndTiesGoRight) {
    placeLegs({-2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f});
    // 1.5 from the left leg (knock-back), 2.5 from the right (it would stun).
    HumanScript& nearLeft = addHuman({-0.5f, 0.0f, 0.0f});
    // The square root of 5, about 2.24, from both legs: inside both spheres, and past 2, so the
    // right leg that wins the tie stuns it.
    HumanScript& tie = addHuman({0.0f, 0.0f, 1.0f});
    engine.run(1, kFrame);

    player->StunnHumans();

    EXPECT_EQ(nearLeft.stompData.worldPosOfStomp, gl::Vec3(-2.0f, 0.0f, 0.0f));
    EXPECT_TRUE(nearLeft.isLeaping);
    EXPECT_FALSE(nearLeft.isStunned);  // the right leg's stun never reached it
    EXPECT_EQ(nearLeft.stompData.inStompRange, gl::Vec2(1.0f, 0.0f));

    EXPECT_EQ(tie.stompData.worldPosOfStomp, gl::Vec3(2.0f, 0.0f, 0.0f));
    EXPECT_TRUE(tie.isStunned);
    EXPECT_EQ(tie.stompData.inStompRange, gl::Vec2(0.0f, 1.0f));
}

// IsCloserToLeft does more than answer: it also writes worldPosOfStomp and shouldKnockback into
// the human. One human serves every case, so each call has to overwrite what the previous one
// recorded.
TEST_F(PlayerScriptTest, NearerLegRecordsThePositionAndTheKnockBackChoice) {
    placeLegs({-2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f});
    HumanScript& human = addHuman({0.0f, 0.0f, 0.0f});
    engine.run(1, kFrame);
    struct Case {
        gl::Vec3 at;
        bool left, knockBack;
    };
    // Distances to the left and right leg are 1 and 3, then 3.5 and 0.5, then 2 and 2, then about
    // 3.61 twice. The third case follows two knock-backs, so it also shows that the flag is set
    // back to false.
    for (const Case& c :
         {Case{{-1.0f, 0.0f, 0.0f}, true, true}, Case{{1.5f, 0.0f, 0.0f}, false, true},
          // A tie goes right, and exactly half the radius stuns.
          Case{{0.0f, 0.0f, 0.0f}, false, false}, Case{{0.0f, 0.0f, 3.0f}, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.z);
        // No frame runs between the move and the call, so the distances must come from the current
        // transforms.
        human.transform().setPosition(c.at);
        EXPECT_EQ(player->IsCloserToLeft(human), c.left);
        EXPECT_EQ(human.stompData.worldPosOfStomp,
                  c.left ? gl::Vec3(-2.0f, 0.0f, 0.0f) : gl::Vec3(2.0f, 0.0f, 0.0f));
        EXPECT_EQ(human.stompData.shouldKnockback, c.knockBack);
    }
}

// ---- level end -------------------------------------------------------------------------------

class PlayerLevelEndTest : public PlayerScriptTest {
protected:
    gl::SceneObject* smiely = nullptr;
    gl::SceneObject* partner = nullptr;
    HumanScript* walker = nullptr;

    // The base set-up comes first because it creates the managers and the player. The partner is
    // not handed to the player anywhere here, and the extra frame starts the new components before
    // a test moves the legs.
    void SetUp() override {
        PlayerScriptTest::SetUp();
        partner = &engine.scene().createObject("Partner");
        auto& moveOut = partner->addComponent<game::partnerMoveOutScript>();
        smiely = &engine.scene().createObject("Smile");
        // Hidden at first, so that seeing it active proves the partner's move-out has begun.
        smiely->setActive(false);
        moveOut.smiely = smiely;
        moveOut.movePosition = {10.0f, 0.0f, 60.0f};
        moveOut.MoveTime = 1.0f;
        gl::SceneObject& human = engine.scene().createObject("Walker");
        human.addComponent<gl::NavMeshAgent>();
        walker = &human.addComponent<HumanScript>();
        // A non-zero damage, so that the drop to 0 at the level end can be seen.
        walker->damageAmount = 7.0f;
        engine.run(1, kFrame);
    }

    // The midpoint of the legs is (0, 0, 50.1), 0.1 from the end point and inside the threshold of
    // 1. Neither leg on its own is nearer than 1, so the arrival depends on measuring from the
    // midpoint.
    void arrive() { placeLegs({-1.0f, 0.0f, 50.0f}, {1.0f, 0.0f, 50.2f}); }

    // The analytics manager and a level to report.
    void wireAnalytics() {
        auto& analytics = engine.scene().createObject("Analytics").addComponent<game::FBManager>();
        engine.scene().findComponent<game::ReferenceManager>()->fBManager = &analytics;
        auto& level = engine.scene().createObject("Level").addComponent<game::Level>();
        level.myLevelNumber = 2;
        gameManager->currentLevel = &level;
    }
    // Searches the calls recorded so far; an entry without a name reads as an empty string and is
    // passed over.
    bool achievedSent() {
        for (const auto& call : gameEngine.analytics().calls())
            if (call.value("name", "") == "Level Achieved") return true;
        return false;
    }
};

TEST_F(PlayerLevelEndTest, NothingHappensOutsideTheThreshold) {
    // The midpoint is 2 from the end point. Measured from one leg it would be about 2.24, so the
    // expected distance also pins down where it is taken from.
    placeLegs({-1.0f, 0.0f, 48.0f}, {1.0f, 0.0f, 48.0f});
    engine.run(10, kFrame);
    EXPECT_FLOAT_EQ(player->distanceFromEndPoint, 2.0f);
    EXPECT_FALSE(player->reachedEndPoint);
    EXPECT_TRUE(hud->sceneObject().activeSelf());
}

TEST_F(PlayerLevelEndTest, ZeroCountDownHandsOverInTheReachFrameAndEndsThreeSecondsLater) {
    player->LevelEndCountDown = 0.0f;
    arrive();
    engine.run(1, kFrame);

    EXPECT_TRUE(player->reachedEndPoint);
    EXPECT_FALSE(hud->sceneObject().activeSelf());
    EXPECT_FALSE(walker->agent->enabled());  // the humans were stopped
    EXPECT_FLOAT_EQ(walker->damageAmount, 0.0f);
    EXPECT_EQ(countDownText->text(), "");
    EXPECT_TRUE(player->stopPlayer);

    engine.run(1, kFrame);  // the partner's move-out waits for the next update
    EXPECT_TRUE(smiely->activeSelf());

    // 1.2 s, longer than the partner's MoveTime of 1 s.
    engine.run(60, kFrame);  // past the camera's glide and the partner's walk
    EXPECT_EQ(cameraFollow->transform().localPosition(), legs->levelEndCamera_Position);
    EXPECT_EQ(partner->transform().position(), gl::Vec3(10.0f, 0.0f, 60.0f));
    EXPECT_FALSE(endScreenShown());

    engine.run(84, kFrame);  // 2.9 s after the hand-over
    EXPECT_FALSE(endScreenShown());
    // Counted from the hand-over, 1 + 60 + 84 frames were 2.9 s; these ten bring it to 3.1 s, so
    // the end screen's delay of 3 s is bracketed from both sides.
    engine.run(10, kFrame);
    EXPECT_TRUE(endScreenShown());
    EXPECT_TRUE(nextButton->activeSelf());  // a win keeps the way on
    EXPECT_FALSE(gameManager->isGameRunning);
}

TEST_F(PlayerLevelEndTest, CountDownRunsOnlyWhileWithinTheThreshold) {
    player->LevelEndCountDown = 2.0f;
    arrive();
    engine.run(50, kFrame);  // one second in
    ASSERT_TRUE(player->reachedEndPoint);
    EXPECT_FALSE(hud->sceneObject().activeSelf());
    // The tolerance is one and a half frames, which leaves room for whether the arrival frame
    // itself is counted.
    EXPECT_NEAR(player->CountDownTimer, 1.0f, 0.03f);

    placeLegs({-1.0f, 0.0f, 40.0f}, {1.0f, 0.0f, 40.0f});
    engine.run(150, kFrame);  // three seconds out: the clock stands still
    EXPECT_NEAR(player->CountDownTimer, 1.0f, 0.03f);
    EXPECT_FALSE(player->stopPlayer);
    EXPECT_EQ(countDownText->text(), "3");

    arrive();
    // 0.9 s of the remaining second, so the hand-over must still be pending; the next ten frames
    // carry it to 1.1 s.
    engine.run(45, kFrame);
    EXPECT_FALSE(player->stopPlayer);
    engine.run(10, kFrame);
    EXPECT_TRUE(player->stopPlayer);
    EXPECT_EQ(countDownText->text(), "");
    EXPECT_TRUE(smiely->activeSelf());  // the move-out ran once, at the first arrival

    // Handed over: later frames measure nothing more.
    placeLegs({-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    // Read before any frame runs at the new place. The midpoint is now 50 from the end point, so
    // one more measurement would change the value clearly.
    const float measured = player->distanceFromEndPoint;
    engine.run(5, kFrame);
    EXPECT_EQ(player->distanceFromEndPoint, measured);
}

TEST_F(PlayerLevelEndTest, AWonLevelStaysWonUnderTheStabsOfHumansLeftOnTheLegs) {
    wireAnalytics();
    player->LevelEndCountDown = 2.0f;
    player->currentHealth = 30.0f;
    arrive();
    engine.run(25, kFrame);
    player->OnDamage(10.0f);  // the countdown still costs health
    EXPECT_FLOAT_EQ(player->currentHealth, 20.0f);

    // About 6 s in total with the half second above, past the 2 s countdown and the 3 s delay. The
    // cast may drop a frame, which this margin absorbs.
    engine.run(int(5.5 / kFrame), kFrame);  // the rest of the countdown and the hand-over
    ASSERT_TRUE(endScreenShown());
    ASSERT_TRUE(nextButton->activeSelf());
    EXPECT_TRUE(achievedSent());
    // Five stabs of 10 would use up the remaining 20 health twice over, so the win holds only if
    // damage is ignored after the hand-over.
    for (int stab = 0; stab < 5; ++stab) player->OnDamage(10.0f);
    EXPECT_FLOAT_EQ(player->currentHealth, 20.0f);
    EXPECT_TRUE(endScreenShown());
    EXPECT_TRUE(nextButton->activeSelf()) << "the way on stays";

    // On to the level-complete panel: a stab must not bring back a loss screen.
    endScreen->sceneObject().setActive(false);
    player->OnDamage(100.0f);
    EXPECT_FALSE(endScreenShown());
}

TEST_F(PlayerLevelEndTest, DeathDuringTheCountDownIsALossThatTheLaterHandOverKeeps) {
    wireAnalytics();
    player->LevelEndCountDown = 2.0f;
    arrive();
    engine.run(25, kFrame);
    ASSERT_TRUE(player->reachedEndPoint);
    // 5 - 7 falls below zero, so this one stab is fatal with about 1.5 s of the countdown left.
    player->currentHealth = 5.0f;
    player->OnDamage(7.0f);  // a human still stabbing the legs
    EXPECT_TRUE(endScreenShown());
    EXPECT_FALSE(nextButton->activeSelf());
    EXPECT_FALSE(gameManager->isGameRunning);

    // The countdown goes on after the loss and still reaches the hand-over, so the delayed ending
    // meets a game that is already lost and must neither restore the button nor report the level.
    engine.run(int(5.0 / kFrame), kFrame);  // the rest of the countdown and the hand-over
    EXPECT_TRUE(player->stopPlayer);
    EXPECT_TRUE(endScreenShown());
    EXPECT_FALSE(nextButton->activeSelf()) << "no way on after a loss";
    EXPECT_FALSE(achievedSent()) << "a lost level is not reported achieved";
}

TEST_F(PlayerLevelEndTest, MissingPartnerLeavesTheRestOfTheLevelEnd) {
    engine.scene().destroy(*partner);
    // Lets the destruction take effect before the arrival looks for a partner.
    engine.run(1, kFrame);
    player->LevelEndCountDown = 0.0f;
    arrive();
    // 3.2 s, just past the 3 s between the hand-over and the end screen.
    engine.run(160, kFrame);
    EXPECT_TRUE(player->stopPlayer);
    EXPECT_TRUE(endScreenShown());
}

}  // namespace
