// Scheduled calls and timed routines: both run in game time and end with their owner.
#include "platform/core/component.h"
#include "platform/core/component_types.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gl::test {
namespace {

// One frame in seconds. The frame counts in the tests follow from it: a delay of 0.1 s comes due
// in the fifth frame, because four frames reach 0.08 s.
constexpr double kStep = 0.02;

// Journals what it is told to do, together with the game time at that moment. note() appends to
// both vectors, so entries with the same index in calls and at belong together.
class Clock : public Component {
public:
    std::vector<std::string> calls;
    std::vector<double> at;

    void Fire() { note("Fire"); }
    void Other() { note("Other"); }
    void Again() {
        note("Again");
        invoke("Again", 0.0);  // re-arming from inside the call waits for the next frame
    }
    // Calls on another clock from inside a scheduled call of the same pass.
    Clock* peer = nullptr;
    bool peerFireWasPending = false;
    // Reads the pending state before cancelling, since afterwards it would be false in any case.
    // The peer must be set before this call comes due, because it is dereferenced without a check.
    void CancelPeer() {
        note("CancelPeer");
        peerFireWasPending = peer->isInvoking("Fire");
        peer->cancelInvoke("Fire");
    }

    Routine waitSeconds(double s) {
        note("begin");
        co_await WaitSeconds{s};
        note("waited");
    }
    // Leaves a mark on both sides of two different waits, so the journal shows where in the frame
    // each wait resumes.
    Routine frames() {
        note("f0");
        co_await NextFrame{};
        note("f1");
        co_await EndOfFrame{};
        note("end");
    }
    Routine inner() {
        note("inner-begin");
        co_await WaitSeconds{0.1};
        note("inner-end");
    }
    // Awaits another routine in place of a plain wait; its own note can come only after inner()
    // has run to its end.
    Routine outer() {
        co_await inner();
        note("outer-after");
    }
    // Has no exit of its own, so a test that starts it must end it by a stop, by hiding the object
    // or by destroying it.
    Routine forever() {
        for (;;) {
            co_await NextFrame{};
            note("tick");
        }
    }

    void note(std::string what) {
        calls.push_back(std::move(what));
        at.push_back(engine().time().time());
    }
};

class Timing : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. invoke() takes the operation as a string, so
    // each name must be registered here before a test can schedule it.
    static void SetUpTestSuite() {
        ComponentTypes::instance()
            .define<Clock>("Clock")
            .operation("Fire", &Clock::Fire)
            .operation("Other", &Clock::Other)
            .operation("Again", &Clock::Again)
            .operation("CancelPeer", &Clock::CancelPeer);
    }
    // The order of these members matters: the object is created in the engine's scene and the
    // component on that object, so the engine has to be declared first.
    Engine engine;
    SceneObject& object = engine.scene().createObject("clock");
    Clock& clock = object.addComponent<Clock>();
};

TEST_F(Timing, ScheduledCallRunsAfterItsDelay) {
    clock.invoke("Fire", 0.1);
    EXPECT_TRUE(clock.isInvoking("Fire"));
    EXPECT_FALSE(clock.isInvoking("Other"));
    // Four frames bring game time to 0.08 s, short of the delay; the fifth reaches 0.1 s and runs
    // the call.
    engine.run(4, kStep);
    EXPECT_TRUE(clock.calls.empty());
    engine.run(1, kStep);
    ASSERT_EQ(clock.calls, (std::vector<std::string>{"Fire"}));
    EXPECT_NEAR(clock.at[0], 0.1, 1e-9);
    EXPECT_FALSE(clock.isInvoking());
}

TEST_F(Timing, ScheduledCallsStandStillAtTimeScaleZero) {
    clock.invoke("Fire", 0.05);
    engine.time().setTimeScale(0.0f);
    engine.run(100, kStep);
    EXPECT_TRUE(clock.calls.empty());
    engine.time().setTimeScale(1.0f);
    // The hundred frozen frames count for nothing, so the full 0.05 s is still owed: two frames
    // give 0.04 s and the third passes it.
    engine.run(3, kStep);
    EXPECT_EQ(clock.calls.size(), 1u);
}

TEST_F(Timing, CancelOneOrAllScheduledCalls) {
    clock.invoke("Fire", 0.02);
    clock.invoke("Other", 0.02);
    // Cancelling by name leaves the other pending call alone, which isInvoking() without a name
    // then still reports.
    clock.cancelInvoke("Fire");
    EXPECT_FALSE(clock.isInvoking("Fire"));
    EXPECT_TRUE(clock.isInvoking());
    engine.run(2, kStep);
    EXPECT_EQ(clock.calls, (std::vector<std::string>{"Other"}));

    clock.invoke("Fire", 0.02);
    clock.invoke("Other", 0.04);
    clock.cancelInvoke();
    EXPECT_FALSE(clock.isInvoking());
    engine.run(5, kStep);
    // The one entry is the earlier Other; five frames are 0.1 s, enough for both cancelled calls
    // to have come due.
    EXPECT_EQ(clock.calls.size(), 1u);
}

TEST_F(Timing, ScheduledCallsEndWithTheirComponent) {
    clock.invoke("Fire", 0.1);
    engine.scene().destroy(object);
    // Ten frames are 0.2 s, twice the delay. The component may be gone by then, so the test asks
    // the scheduler's count and not the component.
    engine.run(10, kStep);
    EXPECT_EQ(engine.scheduler().count(), 0u);
}

TEST_F(Timing, ScheduledCallsRunInDueOrderAndRearmingWaitsAFrame) {
    clock.invoke("Other", 0.04);
    clock.invoke("Fire", 0.02);
    clock.invoke("Again", 0.0);
    // The first frame reaches 0.02 s, so Again (due at 0) and Fire (due at 0.02) run in that
    // order, although they were scheduled the other way round.
    engine.run(1, kStep);
    EXPECT_EQ(clock.calls, (std::vector<std::string>{"Again", "Fire"}));
    // Again armed itself during the frame at 0.02 s, so it is due before Other at 0.04 s and runs
    // first here.
    engine.run(1, kStep);
    EXPECT_EQ(clock.calls, (std::vector<std::string>{"Again", "Fire", "Again", "Other"}));
}

TEST_F(Timing, ACallMayCancelALaterCallDueInTheSamePass) {
    Clock& second = engine.scene().createObject("second").addComponent<Clock>();
    clock.peer = &second;
    // All due in the first frame: equal times run in the order they were scheduled.
    second.invoke("Other", 0.01);
    // Sits between the peer's two calls, all due at 0.01 s: Other has already run when the cancel
    // comes, while Fire is still to come.
    clock.invoke("CancelPeer", 0.01);
    second.invoke("Fire", 0.01);
    // Has the same name as the cancelled call but belongs to another component, so it must still
    // run.
    clock.invoke("Fire", 0.015);
    engine.run(1, kStep);
    EXPECT_EQ(second.calls, (std::vector<std::string>{"Other"}));
    EXPECT_EQ(clock.calls, (std::vector<std::string>{"CancelPeer", "Fire"}));
    EXPECT_TRUE(clock.peerFireWasPending);  // due but not yet run, it was still waiting
    EXPECT_EQ(engine.scheduler().count(), 0u);
}

TEST_F(Timing, UnknownOperationIsLoggedAndSkipped) {
    LogCapture log;
    clock.invoke("NoSuchThing", 0.0);
    engine.run(1, kStep);
    // Checked after both the invoke and the frame in which it comes due, so the test holds
    // whichever of the two writes the message.
    EXPECT_TRUE(log.contains("NoSuchThing"));
    EXPECT_TRUE(clock.calls.empty());
}

TEST_F(Timing, RoutineRunsToItsFirstWaitAtOnceThenWaitsGameSeconds) {
    clock.startRoutine(clock.waitSeconds(0.1));
    // No frame has been stepped yet: the part before the first wait runs as part of starting the
    // routine.
    EXPECT_EQ(clock.calls, (std::vector<std::string>{"begin"}));
    engine.time().setTimeScale(0.0f);
    engine.run(50, kStep);
    EXPECT_EQ(clock.calls.size(), 1u) << "game seconds do not pass at time scale 0";
    engine.time().setTimeScale(1.0f);
    // Four frames after the freeze make 0.08 s of the 0.1 s wait; the next one completes it.
    engine.run(4, kStep);
    EXPECT_EQ(clock.calls.size(), 1u);
    engine.run(1, kStep);
    EXPECT_EQ(clock.calls.back(), "waited");
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Timing, RoutineWaitsForNextFrameAndEndOfFrame) {
    struct Late : Component {
        Clock* clock;
        void lateUpdate() override { clock->note("late"); }
    };
    // The pointer is set before the first step, because lateUpdate dereferences it in that frame.
    object.addComponent<Late>().clock = &clock;
    clock.startRoutine(clock.frames());
    engine.step(kStep);  // resumes after updates, before late updates; end of frame after both
    EXPECT_EQ(clock.calls, (std::vector<std::string>{"f0", "f1", "late", "end"}));
}

TEST_F(Timing, AwaitedRoutineRunsInsideItsCaller) {
    clock.startRoutine(clock.outer());
    // Five frames are just enough for the inner wait of 0.1 s, so the outer routine must go on in
    // the very frame in which the inner one ends.
    engine.run(5, kStep);
    EXPECT_EQ(clock.calls, (std::vector<std::string>{"inner-begin", "inner-end", "outer-after"}));
}

TEST_F(Timing, RoutinesStopWhenStoppedHiddenOrDestroyed) {
    const RoutineId id = clock.startRoutine(clock.forever());
    // Starting runs up to the first wait without a tick, and then every frame adds one, so two
    // frames give two.
    engine.run(2, kStep);
    EXPECT_EQ(clock.calls.size(), 2u);
    clock.stopRoutine(id);
    engine.run(2, kStep);
    EXPECT_EQ(clock.calls.size(), 2u);

    clock.startRoutine(clock.forever());
    object.setActive(false);
    engine.run(2, kStep);
    EXPECT_EQ(clock.calls.size(), 2u) << "hiding the object ends its routines";
    object.setActive(true);

    clock.startRoutine(clock.forever());
    engine.scene().destroy(object);
    engine.run(3, kStep);
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Timing, StartingARoutineOnAHiddenObjectIsRefused) {
    object.setActive(false);
    LogCapture log;
    // An id of 0 stands for a routine that was not started.
    EXPECT_EQ(clock.startRoutine(clock.forever()), 0u);
    EXPECT_TRUE(log.contains("hidden"));
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Timing, RoutineMayStopItselfSafely) {
    struct SelfStopper : Component {
        int ticks = 0;
        Routine run() {
            for (;;) {
                co_await NextFrame{};
                // Stops the routine from within its own body while it is running. The body still
                // goes on to its next wait, and it must not be resumed from there: five frames
                // leave ticks at 2.
                if (++ticks == 2) stopAllRoutines();
            }
        }
    };
    auto& s = object.addComponent<SelfStopper>();
    s.startRoutine(s.run());
    engine.run(5, kStep);
    EXPECT_EQ(s.ticks, 2);
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST(Time, FixedStepsFollowTheStepSettingAndTheFrameCap) {
    Engine engine;
    struct Counter : Component {
        int fixed = 0;
        void fixedUpdate() override { ++fixed; }
    };
    auto& c = engine.scene().createObject("c").addComponent<Counter>();
    engine.run(10, 0.02);
    EXPECT_EQ(c.fixed, 10);
    engine.time().setFixedDeltaTime(0.01f);
    // With a step of 0.01 s a frame of 0.02 s holds two fixed updates, so ten frames add 20 to the
    // earlier 10.
    engine.run(10, 0.02);
    EXPECT_EQ(c.fixed, 30);
    c.fixed = 0;
    engine.step(5.0);  // a stall counts only as the cap (1/3 s): 33 steps, not 500
    EXPECT_EQ(c.fixed, 33);
    EXPECT_NEAR(engine.time().unscaledDeltaTime(), 1.0 / 3.0, 1e-6);

    LogCapture log;
    // Both values are refused with one log line apiece, and the earlier settings stay: 0.01 from
    // above and a scale of 1.
    engine.time().setFixedDeltaTime(0.0f);
    engine.time().setTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(Time, AFrameTakesAtMostItsCapOfFixedStepsAndDropsTheRest) {
    Engine engine;
    struct Counter : Component {
        int fixed = 0;
        void fixedUpdate() override { ++fixed; }
    };
    auto& c = engine.scene().createObject("c").addComponent<Counter>();
    LogCapture log;
    // Shorter than the rounding tolerance of the accumulator: this once never ran out.
    engine.time().setFixedDeltaTime(1e-9f);
    // At this step length a frame of 0.02 s would owe 20 million fixed updates, so the cap decides
    // how many run.
    engine.step(0.02);
    EXPECT_EQ(c.fixed, Time::kMaxFixedStepsPerFrame);
    engine.step(0.02);
    EXPECT_EQ(c.fixed, 2 * Time::kMaxFixedStepsPerFrame);
    EXPECT_EQ(log.lines().size(), 1u) << "said once, not every frame";

    // Nothing owed is carried over: back at the usual step, one step a frame.
    engine.time().setFixedDeltaTime(0.02f);
    c.fixed = 0;
    engine.run(10, 0.02);
    EXPECT_EQ(c.fixed, 10);
}

TEST(Time, AStepShorterThanTheRoundingToleranceStillWaitsForItsTime) {
    Engine engine;
    struct Counter : Component {
        int fixed = 0;
        void fixedUpdate() override { ++fixed; }
    };
    auto& c = engine.scene().createObject("c").addComponent<Counter>();
    // The deepest slow motion: 1e-10 s of game time a frame, a step every ten frames.
    engine.time().setTimeScale(5e-9f);
    engine.time().setFixedDeltaTime(1e-9f);
    // A hundred frames make 1e-8 s of game time, which is ten steps of 1e-9 s. One step either way
    // is allowed for rounding.
    engine.run(100, 0.02);
    EXPECT_NEAR(c.fixed, 10, 1);
}

TEST(Time, RealTimeAdvancesWhileGameTimeStandsStill) {
    Engine engine;
    engine.time().setTimeScale(0.0f);
    engine.run(10, 0.02);
    EXPECT_DOUBLE_EQ(engine.time().time(), 0.0);
    EXPECT_NEAR(engine.time().unscaledTime(), 0.2, 1e-9);
    EXPECT_EQ(engine.time().frameCount(), 10u);
}

}  // namespace
}  // namespace gl::test
