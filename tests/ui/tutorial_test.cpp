// The first level's tutorial overlay, the stand-alone hint and the stomp cool-down, in a
// headless engine with a canvas, tweens and a real preference store.
#include "ui/tutorial.h"
#include "legs/cam_zoom_effect.h"
#include "platform/ui/button.h"
#include "tests/ui/ui_screen_fixture.h"
#include "ui/stomp_button_blocker.h"
#include "ui/tutorial_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace game::test {
namespace {

// Leaves the building of the overlay to buildTutorial, which each test calls itself, so a test can
// write the stored mark or pick a level number first. The pointers below stay null until that
// call.
class TutorialTest : public UiScreenTest {
protected:
    // The overlay as content lays it out: every element hidden until a step shows it. Steps:
    // 0 taps (and also says it points: the hand wins), 1 taps, 2 points, 3 only talks.
    void buildTutorial(int levelNumber = 1) {
        // The level number is handed to the core before the manager exists, since the manager
        // decides by it whether to run. Nothing starts before the first frame, so a test may still
        // change the steps after buildTutorial and before frames(1).
        buildCore(levelNumber);
        blocker = &element("Blocker", {540, 960});
        message = &textAt("Message");
        hand = rectOf(element("Hand", {0, 0}));
        container = rectOf(element("ArrowContainer", {0, 0}));
        // The arrow is a child of the container. Steps move and turn the container, while the bob
        // moves the arrow inside it from this rest position of (10, 20).
        arrow = rectOf(element("Arrow", {10, 20}, &container->sceneObject()));
        marker = &element("GroundMarker", {0, 0});
        icon = &element("PointerIcon", {0, 0}, marker).addComponent<gl::Image>();
        turnedOn = &element("ShownByStep0", {0, 0});
        turnedOff = &element("HiddenByStep0", {0, 0});
        // Left active here and named in both lists of step 0. It ends up hidden only if the
        // turn-off list is applied after the turn-on list; the other order would leave it showing.
        inBoth = &element("InBothLists", {0, 0});
        // Hidden up front, so that finding one of these active later proves that the manager
        // showed it. turnedOff and inBoth are left active for the opposite reason.
        for (gl::SceneObject* o : {blocker, &message->sceneObject(), &hand->sceneObject(),
                                   &container->sceneObject(), marker, turnedOn})
            o->setActive(false);

        manager = &engine_.scene().createObject("Tutorial").addComponent<TutorialManager>();
        manager->Blocker = *blocker;
        manager->messageText = message;
        manager->HandPointer = hand;
        manager->ArrowContainer = container;
        manager->Arrow = arrow;
        manager->PointerIcon = icon;
        // Height of the arrow's bob above its rest position: from y = 20 it peaks at 20 + 30 = 50.
        manager->ArrowAnimationOffset = 30.0f;

        // The trailing space belongs to the data. The first-step test compares the whole string,
        // so the text has to reach the screen untrimmed.
        TutorialStep tapBoth = stepSaying("点击左侧地面 ");
        tapBoth.forTapping = tapBoth.forPointing = true;
        tapBoth.handpointerPosition = {300, 400};
        tapBoth.handPointerRotation = 30.0f;
        tapBoth.groundTapPosition = {320, 360};
        tapBoth.messageContainerPosition = {540, 1500};
        tapBoth.ObjectsToTurnOn = {*turnedOn, *inBoth};
        tapBoth.ObjectsToTurnOff = {*turnedOff, *inBoth};
        TutorialStep tapRight = stepSaying("点击右侧地面");
        tapRight.forTapping = true;
        TutorialStep point = stepSaying("进度");
        point.forPointing = true;
        point.ArrowRotation = 90.0f;
        point.arrowPosition = {700, 1700};
        TutorialStep talk = stepSaying("生命值");
        // The list takes copies of these local steps, so a test that wants to alter one has to go
        // through manager->steps.
        manager->steps = {tapBoth, tapRight, point, talk};
    }

    // Sets the text alone. The steps that only talk, tap or point rely on the remaining flags
    // being off by default.
    static TutorialStep stepSaying(const std::string& text) {
        TutorialStep step;
        step.tutorialString = text;
        return step;
    }
    static gl::RectTransform* rectOf(gl::SceneObject& o) {
        return o.getComponent<gl::RectTransform>();
    }
    bool shown(const gl::SceneObject& o) const { return o.activeSelf(); }
    float timeScale() { return engine_.time().timeScale(); }
    // Advances real time by n frames of 0.02 s, whatever the time scale is. While a step holds the
    // scale at 0, these frames still drive the overlay's animations.
    void frames(int n) { engine_.run(n, kFrame); }

    gl::SceneObject* blocker = nullptr;
    gl::Text* message = nullptr;
    gl::RectTransform* hand = nullptr;
    gl::RectTransform* container = nullptr;
    gl::RectTransform* arrow = nullptr;
    gl::SceneObject* marker = nullptr;
    gl::Image* icon = nullptr;
    gl::SceneObject* turnedOn = nullptr;
    gl::SceneObject* turnedOff = nullptr;
    gl::SceneObject* inBoth = nullptr;
    TutorialManager* manager = nullptr;
    // As a member it is listening before the test body begins, so messages from the manager's
    // first frame are caught too.
    gl::LogCapture log;
};

// ---- when the tutorial runs ------------------------------------------------------------------

struct GateCase {
    int levelNumber;
    int storedMark;  // -1: the key is absent
    // The expected outcome, checked against the enabled state, the running flag, the blocker and
    // the time scale alike.
    bool runs;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GateCase. Failures then read "level 1, mark 0" instead of a dump of bytes.
void PrintTo(const GateCase& c, std::ostream* out) {
    *out << "level " << c.levelNumber << ", mark " << c.storedMark;
}

class TutorialGateTest : public TutorialTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(TutorialGateTest, RunsOnlyOnLevelOneUntilMarkedShown) {
    const GateCase c = GetParam();
    // Written before the manager is built, so that its first look at the store finds it. A mark of
    // -1 writes nothing, which keeps "no key" distinct from "key holds 0".
    if (c.storedMark >= 0) store_->set(TutorialManager::kShownTutorialKey, c.storedMark);
    buildTutorial(c.levelNumber);
    frames(1);
    EXPECT_EQ(manager->isTutorialEnabled(), c.runs);
    EXPECT_EQ(TutorialManager::isTutorialRunning, c.runs);
    EXPECT_EQ(shown(*blocker), c.runs);
    EXPECT_FLOAT_EQ(timeScale(), c.runs ? 0.0f : 1.0f);

    // Requests from the legs or content change nothing where the tutorial does not run.
    manager->ShowTutorialStep(manager->tutorialStepIndex);
    // The request named the manager's own current index, so a wrong number cannot be the reason
    // for a refusal. In the running cases it asks for the step already up, and the pause simply
    // stays.
    EXPECT_EQ(TutorialManager::isTutorialRunning, c.runs);
    EXPECT_FLOAT_EQ(timeScale(), c.runs ? 0.0f : 1.0f);
}

// An absent mark and a stored 0 both count as not yet shown. Levels 2 and 0 have no mark either,
// so there the level number alone keeps the tutorial off.
INSTANTIATE_TEST_SUITE_P(LevelAndMark, TutorialGateTest,
                         ::testing::Values(GateCase{1, -1, true}, GateCase{1, 0, true},
                                           GateCase{1, 1, false}, GateCase{2, -1, false},
                                           GateCase{0, -1, false}),
                         [](const ::testing::TestParamInfo<GateCase>& param) {
                             const GateCase& c = param.param;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so -1 cannot be printed as it is. The first case becomes
                             // Level1MarkAbsent and the second Level1Mark0.
                             return "Level" + std::to_string(c.levelNumber) + "Mark" +
                                    (c.storedMark < 0 ? std::string("Absent")
                                                      : std::to_string(c.storedMark));
                         });

TEST_F(TutorialTest, CompletingTheTutorialStoresTheMarkSoTheNextPlaySkipsIt) {
    buildTutorial();
    frames(1);
    manager->CompleteTutorial();
    // The fallback of 0 differs from the expected 1, so a missing key would fail here.
    EXPECT_EQ(store_->get(TutorialManager::kShownTutorialKey, 0), 1);

    // Level 1 played again: a new scene's manager finds the mark.
    engine_.scene().destroy(manager->sceneObject());
    // Gives the old manager a frame to be torn down, so that the flag and time scale read below
    // are not left over from its step.
    frames(1);
    auto& again = engine_.scene().createObject("Tutorial2").addComponent<TutorialManager>();
    // Two steps are supplied so that staying off can be put down to the mark and not to an empty
    // list.
    again.steps.resize(2);
    frames(1);
    EXPECT_FALSE(again.isTutorialEnabled());
    EXPECT_FALSE(TutorialManager::isTutorialRunning);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

// ---- showing a step --------------------------------------------------------------------------

TEST_F(TutorialTest, FirstStepShowsAtStartAndHoldsTheGameStillUntilCompleted) {
    buildTutorial();
    frames(1);
    ASSERT_TRUE(TutorialManager::isTutorialRunning);
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(shown(*blocker));
    EXPECT_TRUE(shown(message->sceneObject()));
    EXPECT_EQ(message->text(), "点击左侧地面 ");
    const gl::Vec2 messageAt =
        message->sceneObject().getComponent<gl::RectTransform>()->anchoredPosition();
    EXPECT_EQ(messageAt, gl::Vec2(540, 1500));
    EXPECT_TRUE(shown(*turnedOn));
    EXPECT_FALSE(shown(*turnedOff));
    EXPECT_FALSE(shown(*inBoth));  // the turn-off list comes second

    // A step that both taps and points shows the hand and the marker only.
    EXPECT_TRUE(shown(hand->sceneObject()));
    EXPECT_TRUE(shown(*marker));
    EXPECT_FALSE(shown(container->sceneObject()));
    EXPECT_EQ(hand->anchoredPosition(), gl::Vec2(300, 400));
    // The angle is read back out of a rotation, hence a tolerance where the positions are compared
    // exactly.
    EXPECT_NEAR(hand->transform().localEulerAngles().z, 30.0f, 1e-3f);
    EXPECT_EQ(marker->getComponent<gl::RectTransform>()->anchoredPosition(), gl::Vec2(320, 360));

    // Taken with the step already up. The game clock has to read exactly the same after the paused
    // frames, since a time scale of 0 adds nothing to it.
    const double gameTimeAtShow = engine_.time().time();
    frames(100);  // 2 real seconds
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    EXPECT_DOUBLE_EQ(engine_.time().time(), gameTimeAtShow);
    EXPECT_TRUE(TutorialManager::isTutorialRunning);

    manager->TutorialStepComplete();
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(TutorialManager::isTutorialRunning);
    // The index moves on when a step is completed, not when it is shown; it was still 0 while step
    // 0 was up.
    EXPECT_EQ(manager->tutorialStepIndex, 1);
    for (const gl::SceneObject* o :
         {blocker, &hand->sceneObject(), marker, &message->sceneObject()})
        EXPECT_FALSE(shown(*o)) << o->name();
    EXPECT_TRUE(shown(*turnedOn));  // the step's own switches stay as the step left them
    frames(5);
    // Measured from the moment the step appeared. The 2 paused seconds add nothing, so only the
    // five frames since completion count: 5 * 0.02 = 0.1 s.
    EXPECT_NEAR(engine_.time().time() - gameTimeAtShow, 5 * kFrame, 1e-6);
}

TEST_F(TutorialTest, HandAndMarkerAnimateInRealTimeWhilePausedAndStopOnCompletion) {
    buildTutorial();
    frames(1);
    ASSERT_FLOAT_EQ(timeScale(), 0.0f);
    // Over 1.2 real seconds the marker's alpha runs 1 -> 0.25 -> 1, and the hand nods to 45°.
    float lowest = 1.0f, highest = 0.0f, deepestNod = 0.0f;
    int lowestAt = -1;
    // Counting from 1 makes i * kFrame the time elapsed after the frame just run; 60 frames cover
    // 1.2 s.
    for (int i = 1; i <= 60; ++i) {
        frames(1);
        const float alpha = icon->color().a;
        // The comma puts both assignments under the one if. The strict comparison keeps the first
        // frame that reached the minimum, which the timing check below needs.
        if (alpha < lowest) lowest = alpha, lowestAt = i;
        highest = std::max(highest, alpha);
        deepestNod = std::max(deepestNod, hand->transform().localEulerAngles().x);
        // The fade may touch the alpha only; the marker's tint has to survive it.
        EXPECT_EQ(icon->color().r, 1.0f);
    }
    EXPECT_NEAR(lowest, TutorialManager::kPointerLowAlpha, 0.02f);
    // The low point is due at 0.5 s, which is frame 25. The tolerance of two frames allows 0.04 s
    // either way.
    EXPECT_NEAR(lowestAt * kFrame, 0.5, 2 * kFrame);
    EXPECT_NEAR(highest, 1.0f, 0.02f);
    EXPECT_NEAR(deepestNod, TutorialManager::kHandNodDegrees, 0.5f);
    EXPECT_NEAR(hand->transform().localEulerAngles().z, 30.0f, 1e-2f);  // the nod keeps the turn

    manager->TutorialStepComplete();
    // Recorded right after completion and compared exactly 20 frames later, so a tween that kept
    // writing even slightly would show up. The hidden objects could not reveal that by sight.
    const float alphaAtEnd = icon->color().a;
    const gl::Quat handAtEnd = hand->transform().localRotation();
    frames(20);
    EXPECT_EQ(icon->color().a, alphaAtEnd);
    EXPECT_EQ(hand->transform().localRotation(), handAtEnd);
    // Tweens are looked up per object, so the manager and the hand are each asked.
    EXPECT_FALSE(tweens_->isTweening(manager->sceneObject()));
    EXPECT_FALSE(tweens_->isTweening(hand->sceneObject()));
}

TEST_F(TutorialTest, StepsFollowTheIndexAndLaterRequestsWaitTheirTurn) {
    buildTutorial();
    frames(1);
    manager->TutorialStepComplete();  // step 0 done

    // The index is 1 at this point. A request for any other number leaves the flag, the time scale
    // and the overlay as they were.
    manager->ShowTutorialStep(2);  // the right leg's request before the left one's step
    EXPECT_FALSE(TutorialManager::isTutorialRunning);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(shown(*blocker));

    manager->ShowTutorialStep(1);
    EXPECT_TRUE(TutorialManager::isTutorialRunning);
    EXPECT_EQ(message->text(), "点击右侧地面");
    manager->TutorialStepComplete();

    manager->ShowTutorialStep(2);  // a pointing step: the arrow bobs, the hand stays away
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(shown(container->sceneObject()));
    EXPECT_FALSE(shown(hand->sceneObject()));
    EXPECT_FALSE(shown(*marker));
    EXPECT_EQ(container->anchoredPosition(), gl::Vec2(700, 1700));
    // The turn goes to the container, so the arrow's bob along its own y axis turns with it. That
    // is why the loop below can expect x to stay at 10 although the step is rotated by 90 degrees.
    EXPECT_NEAR(container->transform().localEulerAngles().z, 90.0f, 1e-3f);
    float highestArrow = 0.0f;
    // Fifty frames are one real second, enough to see the top of the bob while the game is paused.
    for (int i = 0; i < 50; ++i) {
        frames(1);
        highestArrow = std::max(highestArrow, arrow->anchoredPosition().y);
        EXPECT_FLOAT_EQ(arrow->anchoredPosition().x, 10.0f);
    }
    EXPECT_NEAR(highestArrow, 20.0f + 30.0f, 0.5f);
    manager->TutorialStepComplete();
    EXPECT_FALSE(shown(container->sceneObject()));

    // A step with neither hand nor arrow still pauses until it is completed.
    manager->ShowTutorialStep(3);
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(shown(message->sceneObject()));
    EXPECT_FALSE(shown(container->sceneObject()));
    EXPECT_FALSE(shown(hand->sceneObject()));
    manager->TutorialStepComplete();

    // Four steps are done, so the index is one past the last step. None of the requests 0 to 3
    // equals 4, and the tutorial stays silent from here on.
    EXPECT_EQ(manager->tutorialStepIndex, 4);
    for (int step = 0; step < 4; ++step) manager->ShowTutorialStep(step);
    EXPECT_FALSE(TutorialManager::isTutorialRunning);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(TutorialTest, OnDoneRunsBeforeTheIndexAdvances) {
    buildTutorial();
    // Builds a call the way content wires one: object, component name, method name and argument.
    // The event thus goes through the named method like a designer's own.
    auto showStep = [&](int n) {
        return gl::ContentEvent::Call{manager->sceneObject(), "TutorialManager", "ShowTutorialStep",
                                      n};
    };
    // When this fires, the index is still 0, so step 1 is not due yet. The index becomes 1 only
    // after the event has run.
    manager->steps[0].OnDone.add(showStep(1));  // the following number: ignored
    // When this fires, the index is still 1, so the request matches and is granted.
    manager->steps[1].OnDone.add(showStep(1));  // its own number: shown again
    frames(1);

    manager->TutorialStepComplete();
    EXPECT_FALSE(TutorialManager::isTutorialRunning);
    EXPECT_EQ(manager->tutorialStepIndex, 1);

    manager->ShowTutorialStep(1);
    manager->TutorialStepComplete();
    // The step is up again after its own completion, so the overlay is closed before OnDone runs.
    // Closing it afterwards would undo what the event had just shown.
    EXPECT_TRUE(TutorialManager::isTutorialRunning);
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(message->text(), "点击右侧地面");
    // The screen shows step 1 while the index already says 2: the step on view and the step due
    // can differ.
    EXPECT_EQ(manager->tutorialStepIndex, 2);
}

TEST_F(TutorialTest, RequestsThatWouldPauseForNothingAreRefused) {
    buildTutorial();
    // Cleared before the first frame, so the start-up request for step 0 meets an empty list. It
    // has to be logged and refused, because a pause with no step to complete would never end.
    manager->steps.clear();  // content without steps
    frames(1);
    EXPECT_TRUE(log.contains("TutorialManager: there is no step 0"));
    EXPECT_FALSE(TutorialManager::isTutorialRunning);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    manager->TutorialStepComplete();  // past the end of the (empty) list: no step to fire
    // The index advances from 0 to 1 even with no step there; only the event is skipped.
    EXPECT_EQ(manager->tutorialStepIndex, 1);
}

TEST_F(TutorialTest, CompletingAStepThatIsNotUpStillCompletesTheStepDue) {
    buildTutorial();
    // Step 1's own event, as the last step's control does: the mark tells that it fired.
    manager->steps[1].OnDone.add(
        {manager->sceneObject(), "TutorialManager", "CompleteTutorial", {}});
    frames(1);
    manager->TutorialStepComplete();    // step 0, shown at start
    // A scale that is neither 0 nor 1, so that the check for 1 below shows completion setting it
    // even when no step was holding a pause.
    engine_.time().setTimeScale(0.3f);  // slow motion, say

    manager->TutorialStepComplete();  // step 1 was never shown
    // Only step 1's event writes this mark, so it proves the event fired for a step that never
    // appeared.
    EXPECT_EQ(store_->get(TutorialManager::kShownTutorialKey, 0), 1);
    EXPECT_EQ(manager->tutorialStepIndex, 2);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(TutorialManager::isTutorialRunning);
    EXPECT_FALSE(shown(*blocker));
    manager->ShowTutorialStep(1);  // the right leg's late request: no longer due
    EXPECT_FALSE(TutorialManager::isTutorialRunning);
    // Step 2 still shows although the mark is now stored. The mark decides whether a later manager
    // starts and does not stop one already running.
    manager->ShowTutorialStep(2);
    EXPECT_TRUE(TutorialManager::isTutorialRunning);
}

TEST_F(TutorialTest, StompRecoveryLeavesThePauseAloneUntilTheStepIsCompleted) {
    buildTutorial();
    // Added before the first frame, so the zoom effect and the tutorial share every frame from the
    // start.
    auto& zoom = engine_.scene().createObject("Zoom").addComponent<CamZoomEffect>();
    zoom.slowMoLength = 1.0f;
    // 0.6 real seconds with both present; the pause has to outlast whatever the effect does to the
    // time scale in its updates.
    frames(30);
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);

    manager->TutorialStepComplete();
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    // A few more frames make sure that the scale stays at 1 and is not pulled away again after
    // completion.
    frames(5);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(TutorialTest, LeavingTheSceneWithAStepUpDoesNotLeaveTheGamePaused) {
    buildTutorial();
    frames(1);
    ASSERT_TRUE(TutorialManager::isTutorialRunning);
    // The running flag is static and the time scale belongs to the engine, so both outlive the
    // manager. Unless its teardown resets them, the next scene would begin frozen.
    engine_.scene().destroy(manager->sceneObject());
    frames(1);
    EXPECT_FALSE(TutorialManager::isTutorialRunning);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

// ---- the stand-alone hint --------------------------------------------------------------------

class HintTest : public UiScreenTest {
protected:
    // Puts the hand at height 2 and sets a bob of 0.5, so its peak is 2.5. The delay before the
    // hint shows is 1 s.
    HintTest() {
        buildCore();
        handObject = &engine_.scene().createObject("Hand");
        handObject->transform().setPosition({1.0f, 2.0f, 3.0f});
        handObject->setActive(false);
        textObject = &engine_.scene().createObject("HintText");
        textObject->setActive(false);
        gl::SceneObject& host = engine_.scene().createObject("Hint");
        // The host stays inactive while the hint is wired, so that the component begins with its
        // references and timings in place. Switching it on is the last step for that reason.
        host.setActive(false);
        hint = &host.addComponent<Tutorial>();
        hint->handObject = *handObject;
        hint->textObject = *textObject;
        hint->yOffset = 0.5f;
        hint->timeForTween = 0.4f;
        hint->timeToStartTutorial = 1.0f;
        host.setActive(true);
    }

    gl::SceneObject* handObject = nullptr;
    gl::SceneObject* textObject = nullptr;
    Tutorial* hint = nullptr;
};

TEST_F(HintTest, ShowsAfterItsDelayBobsAndIsPutAwayForGood) {
    // The two runs end at 0.9 s and 1.1 s, on either side of the 1 s delay, so the result does not
    // hang on the exact frame.
    run(0.9);
    EXPECT_FALSE(hint->isPlaying);
    EXPECT_FALSE(handObject->activeSelf());
    run(0.2);
    ASSERT_TRUE(hint->isPlaying);
    EXPECT_TRUE(handObject->activeSelf());
    EXPECT_TRUE(textObject->activeSelf());
    float highest = 2.0f;
    // Twenty frames are 0.4 s, the length given as timeForTween, so the top of the bob falls
    // inside the loop.
    for (int i = 0; i < 20; ++i) {
        run(kFrame);
        highest = std::max(highest, handObject->transform().localPosition().y);
    }
    EXPECT_NEAR(highest, 2.5f, 0.01f);

    hint->DisableTutorial();
    EXPECT_FALSE(hint->isPlaying);
    EXPECT_FALSE(handObject->activeSelf());
    EXPECT_FALSE(textObject->activeSelf());
    run(1.0);
    // An exact match a second later shows two things: the hand went back to its starting height,
    // and no tween is still moving it.
    EXPECT_EQ(handObject->transform().position(), gl::Vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(HintTest, PutAwayBeforeItsDelayItNeverShows) {
    run(0.5);
    hint->DisableTutorial();
    // Runs on to 2.5 s in total, well past the 1 s delay, so a start that was still pending would
    // have shown itself.
    run(2.0);
    EXPECT_FALSE(hint->isPlaying);
    EXPECT_FALSE(handObject->activeSelf());
    EXPECT_FALSE(textObject->activeSelf());
}

// ---- the stomp cool-down ---------------------------------------------------------------------

class StompBlockerTest : public UiScreenTest {
protected:
    // Wires the blocker on an inactive host and leaves it so. Switching the host on is what starts
    // the cool-down, and each test does that when its own settings are ready.
    StompBlockerTest() {
        buildCore();
        button = &imageAt("StompButton").sceneObject().addComponent<gl::Button>();
        filler = &imageAt("Filler");
        filler->setType(gl::ImageType::Filled);
        readyText = &element("StompReady", {0, 0});
        readyText->setActive(false);
        host = &element("StompBlocker", {0, 0});
        host->setActive(false);
        blocker = &host->addComponent<StompButtonBlocker>();
        blocker->stompButton = button;
        blocker->filler = filler;
        blocker->stompReadyText = *readyText;
    }
    // One axis is enough to follow the pulses; the final check compares the whole scale.
    float buttonScale() const { return button->transform().localScale().x; }

    gl::Button* button = nullptr;
    gl::Image* filler = nullptr;
    gl::SceneObject* readyText = nullptr;
    gl::SceneObject* host = nullptr;
    StompButtonBlocker* blocker = nullptr;
};

TEST_F(StompBlockerTest, HoldsTheButtonForTheCoolDownThenPulsesItReady) {
    host->setActive(true);
    // No frame has run since the host was switched on, so activation itself has to lock the button
    // and fill the image. Otherwise the stomp could be pressed for one more frame.
    EXPECT_FALSE(button->interactable());
    EXPECT_FLOAT_EQ(filler->fillAmount(), 1.0f);
    EXPECT_TRUE(blocker->isRunning);

    run(5.0);
    // Half of the default 10 s cool-down has passed, so the fill has dropped from 1 to 0.5.
    EXPECT_NEAR(filler->fillAmount(), 0.5f, 1e-3f);
    run(4.9);
    EXPECT_FALSE(button->interactable());
    EXPECT_FALSE(readyText->activeSelf());
    // Brings the total from 9.9 s to 10.04 s, just past the end, leaving a couple of frames for
    // rounding.
    run(0.14);
    EXPECT_TRUE(button->interactable());
    EXPECT_TRUE(readyText->activeSelf());
    // The blocker switches its own host off when done, so the next setActive(true) counts as a
    // fresh start. The pulses belong to the button and carry on without it.
    EXPECT_FALSE(host->activeSelf());
    EXPECT_FALSE(blocker->isRunning);

    // Three shake pulses of 0.7 s swing the button to 1.1 and 0.9, then it settles at 1.
    float largest = 1.0f, smallest = 1.0f;
    // 100 frames are 2 s. Three pulses take 3 * 0.7 = 2.1 s, and the third starts at 1.4 s, so it
    // is still under way when the loop ends.
    for (int i = 0; i < 100; ++i) {
        run(kFrame);
        largest = std::max(largest, buttonScale());
        smallest = std::min(smallest, buttonScale());
    }
    EXPECT_NEAR(largest, 1.1f, 0.01f);
    EXPECT_NEAR(smallest, 0.9f, 0.01f);
    EXPECT_TRUE(tweens_->isTweening(button->sceneObject()));  // 2 s in: the third pulse runs
    run(0.2);
    // Compared exactly and on all axes: a remainder from the shake would otherwise build up with
    // each cool-down.
    EXPECT_EQ(button->transform().localScale(), gl::Vec3(1.0f));
    EXPECT_FALSE(tweens_->isTweening(button->sceneObject()));

    // Shown again, it starts over, and the stomp no longer reads as ready until it is.
    host->setActive(true);
    EXPECT_FALSE(button->interactable());
    EXPECT_FALSE(readyText->activeSelf());
    EXPECT_FLOAT_EQ(filler->fillAmount(), 1.0f);
    // The remaining time is back at the full 10 s, not at what the first round left behind.
    EXPECT_FLOAT_EQ(blocker->time, 10.0f);
    run(10.04);
    EXPECT_TRUE(readyText->activeSelf());
}

TEST_F(StompBlockerTest, CountsGameTime) {
    engine_.time().setTimeScale(0.5f);
    host->setActive(true);
    // run counts real seconds. At a scale of 0.5, ten of them make 5 game seconds, half the
    // cool-down; counted in real time it would be over by now.
    run(10.0);  // 5 game seconds
    EXPECT_NEAR(filler->fillAmount(), 0.5f, 1e-3f);
    EXPECT_FALSE(button->interactable());
}

TEST_F(StompBlockerTest, UnusableCoolDownsMakeTheStompReadyAtOnce) {
    for (float coolDown : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity()}) {
        // Names the cool-down value in a failure message, since all four share the same checks.
        SCOPED_TRACE(coolDown);
        blocker->coolDownTime = coolDown;
        // Each round ends with the host switched off, so this starts the blocker anew with the
        // value just set.
        host->setActive(true);
        run(kFrame);
        EXPECT_TRUE(button->interactable());
        EXPECT_FALSE(host->activeSelf());
        // A fill worked out as remaining over total would give 0/0 for zero and infinity over
        // infinity for the last value, both NaN. The image must not be handed such a number.
        EXPECT_TRUE(std::isfinite(filler->fillAmount()));
    }
}

}  // namespace
}  // namespace game::test
