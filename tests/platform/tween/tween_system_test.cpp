// What each kind of tween drives, following, cancelling, time modes, delayed calls, capacity
// and the end of tweens whose object is gone.
#include "tween_fixture.h"

#include "platform/core/log.h"
#include "platform/core/time.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace gl::test {
namespace {

// The bound is inclusive, so an eps of 0 still passes for identical vectors and then demands an
// exact match. The default leaves room for rounding in values computed through a parent or a
// rotation.
bool near(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    return glm::length(a - b) <= eps;
}

// Value tweens report here.
std::vector<float> reported;

// One row per kind of tween. `start` may also prepare the object before it creates the tween, and
// `atTarget` has to be false halfway through, because the test checks that as well.
struct KindCase {
    std::string name;
    // Starts a 0.2 s tween on `obj` toward its target.
    std::function<TweenHandle(TweenSystem&, SceneObject& obj)> start;
    // True when `obj` shows the tween's end value (exactly, where the kind allows it).
    std::function<bool(SceneObject& obj)> atTarget;
};

class EachKind : public TweenFixture, public ::testing::WithParamInterface<KindCase> {};

// Runs each kind for its 10 frames of 0.02 s, looking at the object halfway, inside the completion
// callback and after the end. The parent is moved and scaled so that local and world values
// differ: world (1, 2, 3) is local (-49.5, 1, 1.5) here, and a tween that mixed the two up would
// miss its target.
TEST_P(EachKind, LandsOnItsTargetBeforeItsCompletionRuns) {
    const KindCase& c = GetParam();
    SceneObject& parent = make("parent");
    parent.transform().setLocalPosition(Vec3(100, 0, 0));
    parent.transform().setLocalScale(Vec3(2.0f));
    SceneObject& obj = make("obj", &parent);
    // Every row gets both components, although only the colour, alpha and anchored rows need them;
    // without a colour target, for instance, a colour tween is refused.
    obj.addComponent<TestTint>().color = Color{1, 1, 1, 1};
    obj.addComponent<TestRect>().anchored = Vec2(5, 5);
    // The vector outlives a single test, so values left by an earlier row could otherwise pass for
    // this row's result.
    reported.clear();

    bool landedFirst = false;
    int updates = 0;
    bool updatesSawTheWrittenValue = true;
    // Starts below zero so that the first update counts as a step forward.
    float lastEased = -1.0f;
    TweenHandle h = c.start(tweens, obj);
    ASSERT_TRUE(h.active());
    // The target is examined inside the callback itself; checking only after the frame could not
    // tell whether the final write came before or after completion.
    h.onComplete([&] { landedFirst = c.atTarget(obj); }).onUpdate([&](float eased) {
        ++updates;
        // Per-update callbacks come after the write: progress only moves forward here.
        if (eased < lastEased) updatesSawTheWrittenValue = false;
        lastEased = eased;
    });
    frames(5);
    EXPECT_FALSE(c.atTarget(obj)) << "at the target halfway through";
    frames(5);
    EXPECT_TRUE(landedFirst);
    EXPECT_TRUE(c.atTarget(obj));
    // 0.2 s at 0.02 s per frame is 10 updates, so the frame that lands on the target reports one
    // too.
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(lastEased, 1.0f);
    EXPECT_TRUE(updatesSawTheWrittenValue);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EachKind,
    ::testing::Values(
        KindCase{
            "WorldPosition",
            [](TweenSystem& sys, SceneObject& o) { return sys.moveWorld(o, Vec3(1, 2, 3), 0.2f); },
            [](SceneObject& o) { return near(o.transform().position(), Vec3(1, 2, 3)); }},
        KindCase{
            "LocalPosition",
            [](TweenSystem& sys, SceneObject& o) { return sys.moveLocal(o, Vec3(1, 2, 3), 0.2f); },
            [](SceneObject& o) { return o.transform().localPosition() == Vec3(1, 2, 3); }},
        KindCase{"LocalY",
                 [](TweenSystem& sys, SceneObject& o) {
                     // X and Z get values of their own to show that a single-axis tween leaves the
                     // other axes alone.
                     o.transform().setLocalPosition(Vec3(7, 0, 9));
                     return sys.moveLocalAxis(o, TweenAxis::Y, 4.0f, 0.2f);
                 },
                 [](SceneObject& o) { return o.transform().localPosition() == Vec3(7, 4, 9); }},
        KindCase{"WorldZ",
                 [](TweenSystem& sys, SceneObject& o) {
                     // World X has to stay at the parent's 100 while Z goes to -6, which is -3 in
                     // the parent's scaled space.
                     return sys.moveWorldAxis(o, TweenAxis::Z, -6.0f, 0.2f);
                 },
                 [](SceneObject& o) { return near(o.transform().position(), Vec3(100, 0, -6)); }},
        KindCase{"LocalEuler",
                 [](TweenSystem& sys, SceneObject& o) {
                     // The facing direction is compared instead of the angles, since different
                     // Euler triples can describe the same rotation.
                     return sys.rotateLocalEuler(o, Vec3(0, 90, 0), 0.2f);
                 },
                 [](SceneObject& o) { return near(o.transform().forward(), Vec3(1, 0, 0)); }},
        KindCase{"RotateAround",
                 [](TweenSystem& sys, SceneObject& o) {
                     // The turn is added to the existing rotation: 90 + 180 = 270 degrees faces
                     // -X. Turning from no rotation at all would end facing -Z instead.
                     o.transform().setLocalEulerAngles(Vec3(0, 90, 0));
                     return sys.rotateAround(o, Vec3(0, 1, 0), 180.0f, 0.2f);
                 },
                 [](SceneObject& o) { return near(o.transform().forward(), Vec3(-1, 0, 0)); }},
        KindCase{
            "LocalScale",
            [](TweenSystem& sys, SceneObject& o) { return sys.scaleLocal(o, Vec3(3.0f), 0.2f); },
            [](SceneObject& o) { return o.transform().localScale() == Vec3(3.0f); }},
        KindCase{"Colour",
                 [](TweenSystem& sys, SceneObject& o) { return sys.color(o, Color::red(), 0.2f); },
                 [](SceneObject& o) { return o.getComponent<TestTint>()->color == Color::red(); }},
        KindCase{"Alpha",
                 [](TweenSystem& sys, SceneObject& o) { return sys.alpha(o, 0.25f, 0.2f); },
                 [](SceneObject& o) {
                     // The red, green and blue of the white tint must survive; only alpha changes.
                     return o.getComponent<TestTint>()->color == Color{1, 1, 1, 0.25f};
                 }},
        KindCase{
            "Anchored",
            [](TweenSystem& sys, SceneObject& o) {
                // Y already equals its target, so only X travels, from 5 to -2000.
                return sys.moveAnchored(o, Vec2(-2000, 5), 0.2f);
            },
            [](SceneObject& o) { return o.getComponent<TestRect>()->anchored == Vec2(-2000, 5); }},
        KindCase{"ValueFloat",
                 [](TweenSystem& sys, SceneObject& o) {
                     // Each call replaces the whole vector, so it holds just the latest value:
                     // about 0.625 halfway, then exactly 0.25.
                     return sys.value(o, 1.0f, 0.25f, 0.2f, [](float v) { reported = {v}; });
                 },
                 [](SceneObject&) { return reported == std::vector<float>{0.25f}; }},
        KindCase{"ValueColour",
                 [](TweenSystem& sys, SceneObject& o) {
                     return sys.value(o, Color::clear(), Color::red(), 0.2f, [](const Color& v) {
                         reported = {v.r, v.g, v.b, v.a};
                     });
                 },
                 [](SceneObject&) {
                     return reported == std::vector<float>{1, 0, 0, 1};
                 }},
        KindCase{"ValueVec3",
                 [](TweenSystem& sys, SceneObject& o) {
                     return sys.value(o, Vec3(0), Vec3(1, 2, 3), 0.2f, [](const Vec3& v) {
                         reported = {v.x, v.y, v.z};
                     });
                 },
                 [](SceneObject&) {
                     return reported == std::vector<float>{1, 2, 3};
                 }}),
    [](const auto& param) { return param.param.name; });

// The target's position is read anew as the tween runs, and progress is applied between the
// mover's start and that position. After 15 of 20 frames the mover is at 75 % of the new Y, 0.75 *
// 20 = 15; a target read once at the start would leave Y at 0.
TEST_F(TweenFixture, MoveTowardFollowsAMovingTarget) {
    SceneObject& mover = make("score");
    SceneObject& target = make("counter");
    target.transform().setPosition(Vec3(10, 0, 0));
    bool arrived = false;
    tweens.moveToward(mover, target, 0.4f).onComplete([&] {
        // An eps of 0 asks for the exact position at the moment of completion.
        arrived = near(mover.transform().position(), target.transform().position(), 0.0f);
    });
    frames(10);
    EXPECT_NEAR(mover.transform().position().x, 5.0f, 1e-3f);
    target.transform().setPosition(Vec3(10, 20, 0));  // the target moves away mid-flight
    frames(5);                                        // 75 % toward where it is now
    EXPECT_NEAR(mover.transform().position().y, 15.0f, 1e-3f);
    frames(5);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(mover.transform().position(), Vec3(10, 20, 0));
}

// Cancelling by object has to reach every tween tied to it, whatever its kind: a finite scale, an
// endless ping-pong and a delayed call. The different amounts added by the callbacks show which of
// them ran, so a total of 100 means that only `keeps` completed.
TEST_F(TweenFixture, CancelByObjectStopsItsTweensWithoutCompletion) {
    SceneObject& text = make("text");
    SceneObject& other = make("other");
    int completions = 0;
    tweens.scaleLocal(text, Vec3(1.3f), 0.3f).onComplete([&] { ++completions; });
    tweens.moveLocal(text, Vec3(5.0f), 0.3f).pingPong(0);
    tweens.delayedCall(text, 0.1, [&] { ++completions; });
    TweenHandle keeps = tweens.moveLocal(other, Vec3(1.0f), 0.2f);
    keeps.onComplete([&] { completions += 100; });
    frames(3);
    EXPECT_TRUE(tweens.isTweening(text));

    tweens.cancel(text);
    // Cancelling leaves the scale partway, about 1.06 after 3 of 15 frames, and it neither goes on
    // to 1.3 nor returns to 1.
    const Vec3 scaleAtCancel = text.transform().localScale();
    EXPECT_FALSE(tweens.isTweening(text));
    EXPECT_TRUE(tweens.isTweening(other));
    EXPECT_EQ(tweens.count(), 1);
    frames(20);
    EXPECT_EQ(text.transform().localScale(), scaleAtCancel);
    EXPECT_EQ(completions, 100) << "only the other object's tween completes";

    // A single tween by handle; a stale handle is harmless.
    TweenHandle one = tweens.moveLocal(other, Vec3(0.0f), 0.2f);
    one.onComplete([&] { ++completions; });
    one.cancel();
    // The first cancel made this handle stale, and `keeps` went stale when its tween completed;
    // cancelling through either has no effect.
    one.cancel();
    keeps.cancel();
    // Settings chained onto a stale handle are ignored, so this callback never adds its 1000.
    one.ease(Ease::OutBack).delay(1.0f).onComplete([&] { completions += 1000; });
    frames(20);
    EXPECT_EQ(completions, 100);
    EXPECT_EQ(tweens.count(), 0);
}

// The system must cope with its set of tweens changing while it is stepping through them. The
// first frame cancels two tweens and adds one, the scale tween takes 5 more frames, and the
// zero-length move started by its completion lands on the frame after that.
TEST_F(TweenFixture, CallbacksMayCancelAndStartTweensSafely) {
    SceneObject& a = make("a");
    SceneObject& b = make("b");
    int restarted = 0;
    TweenHandle first;
    // Each update cancels its own tween (and b's), then starts a new one on the slot it freed.
    first = tweens.moveLocal(a, Vec3(1.0f), 1.0f);
    first.onUpdate([&](float) {
        // This cancels the very tween whose callback is running, so the rest of the callback runs
        // after its tween has ended.
        tweens.cancel(a);
        tweens.cancel(b);
        ++restarted;
        tweens.scaleLocal(a, Vec3(2.0f), 0.1f).onComplete([&] {
            // Completion starts the next stage of a chain, and that may end at once.
            tweens.moveLocal(a, Vec3(3.0f), 0.0f).onComplete([&] { tweens.cancel(a); });
        });
    });
    tweens.moveLocal(b, Vec3(1.0f), 1.0f).onComplete([&] { ADD_FAILURE() << "b completed"; });
    frames(1);
    EXPECT_EQ(restarted, 1);
    EXPECT_FALSE(first.active());
    EXPECT_EQ(a.transform().localScale(), Vec3(1.0f)) << "a tween made in a callback moved early";
    // Only the new scale tween is left: the tweens cancelled by the callback are already gone from
    // the count.
    EXPECT_EQ(tweens.count(), 1);
    frames(5);
    EXPECT_EQ(a.transform().localScale(), Vec3(2.0f));
    // A tween of zero length still waits for the next tween phase, even when it is started from a
    // completion callback.
    frames(1);
    EXPECT_EQ(a.transform().localPosition(), Vec3(3.0f));
    EXPECT_EQ(tweens.count(), 0);
    EXPECT_EQ(restarted, 1);
}

// Both callbacks change their own slot while they are running. The change takes effect from the
// following update, so of 10 updates the first goes to the old callback and the remaining 9 to its
// replacement.
TEST_F(TweenFixture, AnUpdateCallbackMayClearOrReplaceItself) {
    SceneObject& obj = make("obj");
    int once = 0, first = 0, second = 0;
    TweenHandle a = tweens.moveLocal(obj, Vec3(1.0f), 0.2f);
    a.onUpdate([&](float) {
        ++once;
        a.onUpdate(nullptr);
    });
    TweenHandle b = tweens.scaleLocal(obj, Vec3(2.0f), 0.2f);
    b.onUpdate([&](float) {
        ++first;
        b.onUpdate([&](float) { ++second; });
    });
    frames(10);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 9);
}

// Both modes run side by side at time scale 0: after 5 of 10 frames the real-time rotation has
// done half of its 45 degrees, while the game-time move has not begun.
TEST_F(TweenFixture, RealTimeTweensRunWhileTheGameIsPaused) {
    SceneObject& hand = make("hand");
    SceneObject& leg = make("leg");
    bool realCall = false, gameCall = false;
    tweens.rotateAround(hand, Vec3(1, 0, 0), 45.0f, 0.2f).realTime();
    tweens.moveLocal(leg, Vec3(0, 1, 0), 0.2f);
    tweens.delayedCall(0.1, [&] { realCall = true; }).realTime();
    tweens.delayedCall(0.1, [&] { gameCall = true; });
    engine.time().setTimeScale(0.0f);
    frames(5);
    EXPECT_NEAR(glm::degrees(glm::angle(hand.transform().localRotation())), 22.5f, 1e-2f);
    EXPECT_EQ(leg.transform().localPosition(), Vec3(0.0f));
    EXPECT_TRUE(realCall);
    EXPECT_FALSE(gameCall);

    engine.time().setTimeScale(1.0f);
    frames(5);
    // Time spent paused is not made up afterwards: 5 frames after resuming, the move is only
    // halfway.
    EXPECT_NEAR(leg.transform().localPosition().y, 0.5f, 1e-3f);
    EXPECT_TRUE(gameCall);
}

// Records whether it is in its own update when a delayed call runs.
class Caller : public Component {
public:
    // Both pointers have to be set before the first frame, because update() uses them without a
    // check.
    TweenSystem* tweens = nullptr;
    int* runs = nullptr;
    bool inUpdate = false;
    bool ranInsideUpdate = false;
    bool armed = false;
    void update() override {
        // Only the first update schedules a call, so the run count rises by one however many
        // frames follow.
        if (armed) return;
        armed = true;
        inUpdate = true;
        // If the call ran at once, inside delayedCall, inUpdate would still be true and the lambda
        // would record it. The lambda captures this, so the component has to live until the call
        // has run.
        tweens->delayedCall(0.0, [this] {
            if (inUpdate) ranInsideUpdate = true;
            ++*runs;
        });
        inUpdate = false;
    }
};

// A delay of 0 means the next tween phase, never an immediate call. The outer call adds 1, the
// inner one 10 and the component's 1, so the totals 1, 11 and 12 show which call ran on which
// frame.
TEST_F(TweenFixture, ZeroSecondDelayedCallRunsOnTheNextUpdateNotBefore) {
    int runs = 0;
    tweens.delayedCall(0.0, [&] {
        ++runs;
        // Made inside the tween phase: waits for the next frame's.
        tweens.delayedCall(0.0, [&] { runs += 10; });
    });
    EXPECT_EQ(runs, 0) << "ran inside the call that made it";
    frames(1);
    EXPECT_EQ(runs, 1);
    frames(1);
    EXPECT_EQ(runs, 11);

    SceneObject& obj = make("caller");
    Caller& caller = obj.addComponent<Caller>();
    caller.tweens = &tweens;
    caller.runs = &runs;
    frames(1);  // made in this frame's update, runs in this frame's tween phase
    EXPECT_EQ(runs, 12);
    EXPECT_FALSE(caller.ranInsideUpdate);
}

// The cancel comes at 0.04 s, before the dropped call is due at 0.05 s. The other call is still
// waiting at 0.08 s and runs on the fifth frame, at 0.1 s.
TEST_F(TweenFixture, DelayedCallsWaitTheirTimeAndCanBeCancelled) {
    std::vector<int> order;
    tweens.delayedCall(0.1, [&] { order.push_back(1); });
    TweenHandle dropped = tweens.delayedCall(0.05, [&] { order.push_back(2); });
    frames(2);
    dropped.cancel();
    frames(2);
    EXPECT_TRUE(order.empty());
    frames(1);
    EXPECT_EQ(order, std::vector<int>{1});
}

// When every slot is taken, a new tween is refused with an inactive handle instead of pushing out
// a running one.
TEST_F(TweenFixture, AFullSystemRefusesNewTweensWithOneLogLine) {
    ASSERT_TRUE(tweens.setCapacity(3));
    SceneObject& obj = make("obj");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(tweens.moveLocal(obj, Vec3(1.0f), 0.1f).active());

    // Capturing starts only once the system is full, so the lines counted come from the refusals
    // alone.
    LogCapture log;
    bool called = false;
    TweenHandle refused = tweens.scaleLocal(obj, Vec3(2.0f), 0.1f);
    // The whole chain works on a refused handle without effect, so callers need not check it
    // before setting options.
    refused.ease(Ease::Spring).pingPong(2).onComplete([&] { called = true; }).realTime();
    EXPECT_FALSE(tweens.delayedCall(0.0, [&] { called = true; }).active());
    EXPECT_FALSE(refused.active());
    // One line for the scale tween and one for the delayed call; the chained settings add none.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("capacity"));
    EXPECT_EQ(tweens.count(), 3);
    EXPECT_FALSE(tweens.setCapacity(2)) << "shrank below the running tweens";

    frames(10);
    EXPECT_FALSE(called);
    EXPECT_EQ(obj.transform().localScale(), Vec3(1.0f));
    EXPECT_EQ(tweens.count(), 0);
    EXPECT_TRUE(tweens.scaleLocal(obj, Vec3(2.0f), 0.1f).active()) << "room again after they end";
}

// Covers tweens that are moving, still in their delay or waiting as a delayed call when their
// object goes. None may complete or call back afterwards, and all must leave the count.
TEST_F(TweenFixture, ATweenOfADestroyedObjectEndsQuietly) {
    SceneObject& doomed = make("doomed");
    doomed.addComponent<TestTint>();
    SceneObject& tinted = make("tinted");
    TestTint& tint = tinted.addComponent<TestTint>();
    int calls = 0;
    tweens.moveLocal(doomed, Vec3(1.0f), 0.2f).onComplete([&] { ++calls; }).onUpdate([&](float) {
        ++calls;
    });
    // Its delay of 0.1 s is 5 frames and the object is destroyed after 2, so this one ends before
    // it has read a start value.
    tweens.alpha(doomed, 0.0f, 0.2f).delay(0.1f).onComplete([&] { ++calls; });
    tweens.delayedCall(doomed, 0.1, [&] { ++calls; });
    tweens.color(tinted, Color::black(), 0.2f).onComplete([&] { ++calls; });
    frames(2);
    calls = 0;
    engine.scene().destroy(doomed);
    // Only the component goes here and its object stays, so the colour tween has to notice the
    // loss of the component itself.
    engine.scene().destroy(tint);
    frames(1);  // destroyed at the end of this frame
    // The update callback may still run in the frame that carries out the destruction, so counting
    // starts again after it.
    calls = 0;
    frames(20);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenFixture, BadInputIsRefusedWithALogLine) {
    SceneObject& plain = make("plain");
    LogCapture log;
    EXPECT_FALSE(tweens.color(plain, Color::red(), 0.2f).active());
    EXPECT_TRUE(log.contains("'plain' has no colour"));
    EXPECT_FALSE(tweens.moveAnchored(plain, Vec2(0.0f), 0.2f).active());
    EXPECT_FALSE(tweens.moveLocal(plain, Vec3(NAN, 0, 0), 0.2f).active());
    // A zero vector has no direction, so it cannot serve as a rotation axis.
    EXPECT_FALSE(tweens.rotateAround(plain, Vec3(0.0f), 90.0f, 0.2f).active());
    EXPECT_EQ(log.lines().size(), 4u);

    // A NaN duration or delay is logged and taken as 0: the move lands on the next update.
    TweenHandle h = tweens.moveLocal(plain, Vec3(2.0f), NAN);
    h.delay(-1.0f);
    // Four lines from the refusals above, one for the duration and one for the negative delay.
    // Unlike those refusals, these two still leave a working tween.
    EXPECT_EQ(log.lines().size(), 6u);
    frames(1);
    EXPECT_EQ(plain.transform().localPosition(), Vec3(2.0f));
}

// Loading a scene drops delayed calls that belong to no object, while a call tied to a persistent
// object lives on with it. Both were due at 0.1 s, and the 10 frames after the load cover 0.2 s.
TEST(TweenSceneLoad, UntiedDelayedCallsEndWithTheScene) {
    Engine engine;
    TweenSystem& tweens = engine.addSystem(std::make_unique<TweenSystem>(engine));
    engine.setBuildList({{"a", {}}, {"b", {}}});
    SceneObject& keeper = engine.scene().createObject("keeper");
    keeper.setPersistent(true);
    int untied = 0, tied = 0;
    tweens.delayedCall(0.1, [&] { ++untied; });
    tweens.delayedCall(keeper, 0.1, [&] { ++tied; });
    ASSERT_TRUE(engine.loadScene(1));
    engine.run(10, kFrame);
    EXPECT_EQ(untied, 0);
    EXPECT_EQ(tied, 1);
}

// The inner scope destroys the engine together with its tween system while the handle is still
// held. The handle has to report itself inactive and ignore further calls without reaching into
// the system that is gone.
TEST(TweenHandleLifetime, AHandleOutlivingItsEngineIsHarmless) {
    TweenHandle kept;
    {
        Engine engine;
        TweenSystem& tweens = engine.addSystem(std::make_unique<TweenSystem>(engine));
        kept = tweens.moveLocal(engine.scene().createObject("x"), Vec3(1.0f), 1.0f);
        EXPECT_TRUE(kept.active());
    }
    EXPECT_FALSE(kept.active());
    kept.ease(Ease::Linear).onComplete([] {}).cancel();
}

}  // namespace
}  // namespace gl::test
