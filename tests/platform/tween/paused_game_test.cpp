// While the game is paused (time scale 0) only real time moves: the waits of scheduled calls,
// timed routines, game-time tweens and delayed calls stand still; real-time tweens go on.
#include "platform/core/component_types.h"
#include "tween_fixture.h"

namespace gl::test {
namespace {

class Waiter : public Component {
public:
    bool called = false;
    bool resumed = false;
    void Ring() { called = true; }
    Routine wait() {
        co_await WaitSeconds{0.1};
        resumed = true;
    }
};

class PausedGame : public TweenFixture {
protected:
    static void SetUpTestSuite() {
        ComponentTypes::instance()
            .define<Waiter>("PausedGameWaiter")
            .operation("Ring", &Waiter::Ring);
    }
};

TEST_F(PausedGame, OnlyRealTimeTweensMoveAtTimeScaleZero) {
    SceneObject& o = make("o");
    Waiter& w = o.addComponent<Waiter>();
    SceneObject& realMover = make("real");
    SceneObject& gameMover = make("game");
    bool delayedRan = false;

    w.invoke("Ring", 0.1);
    w.startRoutine(w.wait());
    tweens.delayedCall(0.1, [&] { delayedRan = true; });
    tweens.moveLocal(realMover, {1, 0, 0}, 0.2f).realTime();
    tweens.moveLocal(gameMover, {1, 0, 0}, 0.2f);

    engine.time().setTimeScale(0.0f);
    frames(20);  // 0.4 s of real time
    EXPECT_FALSE(w.called);
    EXPECT_FALSE(w.resumed);
    EXPECT_FALSE(delayedRan);
    EXPECT_FLOAT_EQ(gameMover.transform().localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(realMover.transform().localPosition().x, 1.0f);

    engine.time().setTimeScale(1.0f);
    frames(6);
    EXPECT_TRUE(w.called);
    EXPECT_TRUE(w.resumed);
    EXPECT_TRUE(delayedRan);
    EXPECT_GT(gameMover.transform().localPosition().x, 0.5f);
}

}  // namespace
}  // namespace gl::test
