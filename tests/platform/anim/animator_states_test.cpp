/*
 * Drives the Animator's state machine directly, with controllers built in code, and checks which
 * state it is in after a known number of frames. Parameters set between frames are acted on when
 * the engine steps, while play changes the state at once. The cases fix the rules for choosing a
 * transition: triggers are spent by the transition that uses them, transitions from any state come
 * before a state's own, and exit times on a loop count within each pass.
 */
#include "platform/core/log.h"
#include "tests/platform/anim/anim_fixture.h"

#include <gtest/gtest.h>

namespace gl {
namespace {

using test::AnimFixture;

// Idle (loop) -Step-> Step (0.5 s, once) -exit-> Idle; Run (entered by play) <-IsAttacking->
// Attack;
// any state -IsDead-> Dead.
AnimatorControllerPtr legsController(float stepFade = 0.0f) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "legs";
    c->parameters = {{"Step", ParameterType::Trigger},
                     {"IsAttacking", ParameterType::Bool},
                     {"IsDead", ParameterType::Bool}};
    // Each state is a name, a clip and a speed. Speeds are all 1, so clip time equals game time in
    // the tests below.
    c->states = {{"Idle", test::clip("idle", 1.0f, true), 1.0f},
                 {"Step", test::clip("step", 0.5f, false), 1.0f},
                 {"Run", test::clip("run", 0.4f, true), 1.0f},
                 {"Attack", test::clip("attack", 0.6f, true), 1.0f},
                 {"Dead", test::clip("dead", 1.0f, false), 1.0f}};
    // The fields are positional: from, to, conditions, hasExitTime, exitTime, duration. Step goes
    // back to Idle with no condition at all, just on reaching 1.0, the end of its clip.
    c->transitions = {
        {kAnyState, "Dead", {{"IsDead", true}}},
        {"Idle", "Step", {{"Step"}}, false, 1.0f, stepFade},
        {"Step", "Idle", {}, true, 1.0f, 0.0f},
        {"Run", "Attack", {{"IsAttacking", true}}},
        {"Attack", "Run", {{"IsAttacking", false}}},
    };
    return c;
}

TEST(Animator, TriggerMovesToItsStateAndIsConsumed) {
    AnimFixture f;
    f.animator->setController(legsController());
    f.engine.step(0.1);
    EXPECT_EQ(f.animator->currentStateName(), "Idle");
    f.animator->setTrigger("Step");
    EXPECT_TRUE(f.animator->getTrigger("Step"));
    f.engine.step(0.1);
    EXPECT_EQ(f.animator->currentStateName(), "Step");
    EXPECT_FALSE(f.animator->getTrigger("Step"));
    EXPECT_NEAR(f.animator->normalizedTime(), 0.2f, 1e-5);  // 0.1 s into a 0.5 s clip

    // The step plays out, then its exit time takes it back; the spent trigger does not repeat.
    f.engine.run(5, 0.1);
    EXPECT_EQ(f.animator->currentStateName(), "Idle");
    // Had the trigger stayed set, Idle would have gone into Step again on these frames.
    f.engine.run(5, 0.1);
    EXPECT_EQ(f.animator->currentStateName(), "Idle");
}

TEST(Animator, TriggerNoTransitionUsesStaysSetUntilReset) {
    AnimFixture f;
    f.animator->setController(legsController());
    // Run has no transition that asks for Step, so nothing can use up the trigger set below.
    f.animator->play("Run");
    ASSERT_EQ(f.animator->currentStateName(), "Run");
    f.animator->setTrigger("Step");
    f.engine.run(3, 0.1);
    EXPECT_TRUE(f.animator->getTrigger("Step"));
    f.animator->resetTrigger("Step");
    EXPECT_FALSE(f.animator->getTrigger("Step"));
}

TEST(Animator, BooleanTransitionsBothWays) {
    AnimFixture f;
    f.animator->setController(legsController());
    f.animator->play("Run");
    // The third value enters Attack a second time, which shows that a bool, unlike a trigger, can
    // drive the same transition again.
    for (bool attacking : {true, false, true}) {
        f.animator->setBool("IsAttacking", attacking);
        EXPECT_EQ(f.animator->getBool("IsAttacking"), attacking);
        f.engine.step(0.1);
        EXPECT_EQ(f.animator->currentStateName(), attacking ? "Attack" : "Run");
        f.engine.run(3, 0.1);  // and it stays
        EXPECT_EQ(f.animator->currentStateName(), attacking ? "Attack" : "Run");
    }
}

TEST(Animator, AnyStateTransitionLeavesEveryStateButDoesNotRestartItsTarget) {
    for (const char* from : {"Idle", "Step", "Attack"}) {
        AnimFixture f;
        f.animator->setController(legsController());
        f.animator->play(from);
        f.animator->setBool("IsDead", true);
        f.engine.step(0.1);
        EXPECT_EQ(f.animator->currentStateName(), "Dead") << from;
        f.engine.run(4, 0.1);
        // One frame to enter and four more make 0.5 s of a 1 s clip. IsDead is still true, so
        // re-entering on each frame would keep the time near the start.
        EXPECT_NEAR(f.animator->normalizedTime(), 0.5f, 1e-5) << from;  // not re-entered
    }
}

TEST(Animator, AnyStateTransitionWinsOverTheStatesOwnWhereverItIsWritten) {
    // Attack's own way out is written first; the way to Dead from any state still comes first.
    auto c = std::make_shared<AnimatorController>(*legsController());
    c->transitions = {
        {"Attack", "Run", {{"IsAttacking", false}}},
        {"Run", "Attack", {{"IsAttacking", true}}},
        {kAnyState, "Dead", {{"IsDead", true}}},
    };
    AnimFixture f;
    f.animator->setController(c);
    f.animator->play("Attack");
    f.animator->setBool("IsDead", true);
    // IsAttacking was never set and is false, so the way to Run and the way to Dead are both open
    // on this frame.
    f.engine.step(0.1);
    EXPECT_EQ(f.animator->currentStateName(), "Dead");
}

TEST(Animator, ExitTimeBelowOneOnALoopWaitsForThatPointOfALoop) {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Go", ParameterType::Trigger}};
    c->states = {{"Loop", test::clip("loop", 1.0f, true), 1.0f},
                 {"Next", test::clip("next", 1.0f, true), 1.0f}};
    c->transitions = {{"Loop", "Next", {{"Go"}}, true, 0.5f}};
    AnimFixture f;
    f.animator->setController(c);
    // Steps of 0.125 are exact in binary, so the sums that follow land on the exit point without
    // rounding.
    f.engine.run(6, 0.125);  // 0.75 of the first loop: its 0.5 point has gone by
    f.animator->setTrigger("Go");
    // The trigger is set, but the time has to reach 1.5, the 0.5 point of the second pass. A plain
    // test for "past 0.5" would have left the loop at once.
    f.engine.run(5, 0.125);  // 1.375
    EXPECT_EQ(f.animator->currentStateName(), "Loop");
    f.engine.step(0.125);  // the second loop's 0.5 point, reached on the last frame, is seen now
    f.engine.step(0.125);
    EXPECT_EQ(f.animator->currentStateName(), "Next");
}

TEST(Animator, BadControllerIsRefusedWithEachProblemLogged) {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Step", ParameterType::Trigger}};
    // Four mistakes in one controller: a clip of length 0, an unknown target state, an unknown
    // parameter, and a transition that nothing holds back.
    c->states = {{"Idle", test::clip("idle", 0.0f, true), 1.0f}};
    c->transitions = {{"Idle", "Nowhere", {{"Missing"}}}, {"Idle", "Idle", {}}};
    AnimFixture f;
    LogCapture log;
    f.animator->setController(c);
    f.engine.run(3, 0.1);
    f.animator->setTrigger("Step");
    // With the controller refused there is no current state, and neither frames nor a trigger
    // change that.
    EXPECT_EQ(f.animator->currentStateName(), "");
    EXPECT_TRUE(log.contains("length 0"));
    EXPECT_TRUE(log.contains("no state \"Nowhere\""));
    EXPECT_TRUE(log.contains("no parameter \"Missing\""));
    EXPECT_TRUE(log.contains("neither a condition nor an exit time"));
}

TEST(Animator, UnknownOrMistypedParametersAreLoggedOnceAndIgnored) {
    AnimFixture f;
    f.animator->setController(legsController());
    LogCapture log;
    // Two different mistakes made three times each: Jump does not exist, and Step is a trigger,
    // not a bool. One line is expected for each, hence 2.
    for (int i = 0; i < 3; ++i) {
        f.animator->setTrigger("Jump");
        f.animator->setBool("Step", true);
    }
    // The mistyped setBool must not set the trigger of that name by the back door.
    EXPECT_FALSE(f.animator->getTrigger("Step"));
    EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
}  // namespace gl
