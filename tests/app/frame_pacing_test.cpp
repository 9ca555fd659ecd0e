// The step each frame plays, with a clock of the test's own.
#include "app/frame_pacing.h"

#include <gtest/gtest.h>

#include <optional>

namespace gl::app::test {
namespace {

// A clock that moves only when the test (or a rest) moves it.
struct FakeTime {
    double now = 100.0;
    int reads = 0;
    RealTime realTime() {
        return {[this] {
                    ++reads;
                    return now;
                },
                [this](double seconds) { now += seconds; }};
    }
};

TEST(FramePacing, TheRunsOptionsChooseTheStep) {
    struct Case {
        const char* what;
        bool headless;
        bool autoplay;
        std::optional<double> fixedDt;
        std::optional<double> expected;  // none: the real time between frames
    };
    const Case cases[] = {
        {"--fixed-dt", false, false, 0.02, 0.02},
        {"--fixed-dt over the headless bot's step", true, true, 0.05, 0.05},
        {"a headless bot", true, true, std::nullopt, 1.0 / 60.0},
        {"a bot in a window", false, true, std::nullopt, std::nullopt},
        {"a window", false, false, std::nullopt, std::nullopt},
        {"headless without a bot", true, false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        Options o;
        o.headless = c.headless;
        o.autoplay = c.autoplay;
        o.fixedDt = c.fixedDt;
        FakeTime time;
        FramePacing pacing = FramePacing::forRun(o, time.realTime());
        time.now += 0.25;
        EXPECT_DOUBLE_EQ(pacing.nextStep(), c.expected.value_or(0.25)) << c.what;
        time.now += 0.5;
        EXPECT_DOUBLE_EQ(pacing.nextStep(), c.expected.value_or(0.5)) << c.what;
        if (c.expected) {
            EXPECT_EQ(time.reads, 0) << c.what << ": a fixed step reads no clock";
        }
    }
}

TEST(FramePacing, TimeSpentPausedIsNotPlayed) {
    FakeTime time;
    FramePacing pacing(std::nullopt, time.realTime());
    time.now += 0.02;
    EXPECT_NEAR(pacing.nextStep(), 0.02, 1e-9);
    // The window loses focus for a while: the loop asks for a step it will not play, then rests.
    time.now += 4.0;
    pacing.nextStep();
    pacing.rest();
    EXPECT_GT(time.now, 104.02) << "a rest hands the machine back";
    time.now += 0.016;
    EXPECT_NEAR(pacing.nextStep(), 0.016, 1e-9);
}

TEST(FramePacing, AFrameCapHoldsEachFrameToItsShortestAndOtherValuesLeaveThePaceAlone) {
    // cap, how long the game took over a frame, the step then played
    struct Case {
        int cap;
        double busy;
        double step;
    };
    for (const Case c : {Case{30, 0.005, 1.0 / 30}, Case{60, 0.005, 1.0 / 60}, Case{60, 0.05, 0.05},
                         Case{0, 0.005, 0.005}, Case{-1, 0.005, 0.005}, Case{45, 0.005, 0.005}}) {
        FakeTime time;
        FramePacing pacing(std::nullopt, time.realTime());
        pacing.setFrameCap(c.cap);
        time.now += c.busy;
        EXPECT_NEAR(pacing.nextStep(), c.step, 1e-9) << "cap " << c.cap << ", busy " << c.busy;
    }
    // A fixed step is never held back by a cap.
    FakeTime time;
    FramePacing fixed(0.01, time.realTime());
    fixed.setFrameCap(30);
    EXPECT_DOUBLE_EQ(fixed.nextStep(), 0.01);
    EXPECT_DOUBLE_EQ(time.now, 100.0);
}

}  // namespace
}  // namespace gl::app::test
