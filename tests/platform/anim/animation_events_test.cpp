/*
 * Plays single-state controllers at fixed frame steps and checks when clip events reach a recorder
 * component on the animated object. An event belongs to the frame whose time reaches it, comes
 * once per pass of a loop even if one frame covers several passes, and waits while game time
 * stands still. Each test builds its own engine through the fixture, binds a controller, runs
 * frames and then reads what the recorder noted.
 */
#include "platform/core/log.h"
#include "tests/platform/anim/anim_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gl {
namespace {

using test::AnimFixture;

TEST(AnimationEvents, FireOncePerLoopWhateverTheFrameStep) {
    struct Case {
        float length, eventAt;
        double step;
        int frames;
        int expected;
    };
    // An event at 0 also fires as play starts, so it gets one hit more than an event at the end of
    // the same loop: 3 against 2 over 2 s.
    const Case cases[] = {
        {1.0f, 0.5f, 0.1, 30, 3},       // 3 s: at 0.5, 1.5, 2.5
        {1.0f, 0.5f, 0.3, 10, 3},       // 3 s in steps that never land on an event
        {1.0f, 0.0f, 0.25, 8, 3},       // frames land on every boundary: 0, 1, 2
        {1.0f, 1.0f, 0.25, 8, 2},       // the end of each loop: 1, 2
        {0.125f, 0.0625f, 0.25, 4, 8},  // each frame jumps over two loops
        {0.125f, 0.0f, 0.25, 4, 9},     // 0, 0.125 ... 1.0
    };
    for (const Case& c : cases) {
        AnimFixture f;
        f.animator->setController(
            test::single(test::clip("loop", c.length, true, {{c.eventAt, "Hit", {}}})));
        f.engine.run(c.frames, c.step);
        EXPECT_EQ(int(f.recorder->hits.size()), c.expected)
            << "length " << c.length << " event " << c.eventAt << " step " << c.step;
    }
}

TEST(AnimationEvents, FireOnTheFrameThatReachesTheirTime) {
    AnimFixture f;
    f.animator->setController(test::single(test::clip("loop", 1.0f, true, {{0.35f, "Hit", {}}})));
    // Three frames reach 0.3, short of 0.35; the fourth reaches 0.4, and the hit carries that
    // frame's time.
    f.engine.run(3, 0.1);
    EXPECT_TRUE(f.recorder->hits.empty());
    f.engine.step(0.1);
    ASSERT_EQ(f.recorder->hits.size(), 1u);
    EXPECT_NEAR(f.recorder->hits[0], 0.4, 1e-6);
}

TEST(AnimationEvents, ClipThatHoldsItsEndFiresItsLastEventOnce) {
    AnimFixture f;
    f.animator->setController(test::single(test::clip("once", 0.5f, false, {{0.5f, "Hit", {}}})));
    // 2.5 s in all: the end comes on frame 4, and the 16 frames after it must add nothing.
    f.engine.run(20, 0.125);
    EXPECT_EQ(f.recorder->hits.size(), 1u);
}

TEST(AnimationEvents, PassTheirArgumentAndReachEveryComponentWithTheOperation) {
    AnimFixture f;
    auto& second = f.object.addComponent<test::EventRecorder>();
    AnimationEvent take{0.1f, "Take", 7};
    f.animator->setController(test::single(test::clip("arg", 1.0f, false, {take})));
    f.engine.run(3, 0.1);
    EXPECT_EQ(f.recorder->argumentsSeen, std::vector<int>{7});
    EXPECT_EQ(second.argumentsSeen, std::vector<int>{7});
}

TEST(AnimationEvents, WithoutAReceiverAreLoggedOnce) {
    AnimFixture f;
    f.animator->setController(test::single(test::clip("loop", 0.2f, true, {{0.1f, "Nobody", {}}})));
    LogCapture log;
    // 1 s covers five passes of the 0.2 s loop, so the unanswered event keeps coming up.
    f.engine.run(10, 0.1);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("Nobody"));
}

TEST(AnimationEvents, TimeScaleZeroHoldsThemBack) {
    AnimFixture f;
    f.animator->setController(test::single(test::clip("loop", 1.0f, true, {{0.5f, "Hit", {}}})));
    f.engine.run(2, 0.2);
    f.engine.time().setTimeScale(0.0f);
    // At scale 1 these frames would cover 4 s; here the clip stays at 0.4, and the next normal
    // frame takes it past 0.5.
    f.engine.run(20, 0.2);
    EXPECT_TRUE(f.recorder->hits.empty());
    EXPECT_NEAR(f.animator->normalizedTime(), 0.4f, 1e-5);
    f.engine.time().setTimeScale(1.0f);
    f.engine.step(0.2);
    EXPECT_EQ(f.recorder->hits.size(), 1u);
}

}  // namespace
}  // namespace gl
