// The rules that end a run, stepped frame by frame as the loop asks them.
#include "app/run_end.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace gl::app::test {
namespace {

// Steps a RunEnd through simulated frames and checks the loop second at which it ends the run.
// Each case describes a run as a RunShape; endsAt turns that into Options and a series of
// FrameStates, and returns the first time reached() says yes. Infinity stands for an event that
// doesn't happen, as no finite time is >= it.
constexpr double kNever = std::numeric_limits<double>::infinity();

// The defaults are a headless run with nothing to end it, so a case names only what differs.
// Designated initializers must keep the order of these fields.
struct RunShape {
    bool headless = true;
    bool hasWindow = false;
    bool autoplay = false;
    std::optional<double> seconds = std::nullopt;
    std::optional<double> fixedDt = std::nullopt;
    double step = 0.25;  // exact in binary, so the times below are exact too
    double botFinishesAt = kNever;
    double quitAt = kNever;
};

// The loop seconds at which the run ends, or nothing when it still plays after `limit`.
std::optional<double> endsAt(const RunShape& shape, double limit = 1000.0) {
    Options o;
    o.headless = shape.headless;
    o.autoplay = shape.autoplay;
    o.seconds = shape.seconds;
    o.fixedDt = shape.fixedDt;
    RunEnd end(o, shape.hasWindow);
    // Time starts at 0 and is asked about before the first step, so a run with nothing to wait for
    // ends at 0.0. The default limit of 1000 has to stay above the longest expected end, 700.
    for (double t = 0.0; t <= limit; t += shape.step) {
        FrameState frame;
        frame.loopSeconds = t;
        frame.quitRequested = t >= shape.quitAt;
        frame.botFinished = shape.autoplay && t >= shape.botFinishesAt;
        if (end.reached(frame)) return t;
    }
    return std::nullopt;
}

TEST(RunEnd, EndsWhereTheRunsShapeSays) {
    struct Case {
        const char* what;
        RunShape shape;
        std::optional<double> expected;
    };
    // Ten steps of 0.1 add up to just under 1.0, so the second case ends on time only if RunEnd
    // allows for rounding; a plain t >= 1.0 would give 1.1.
    const Case cases[] = {
        {"--seconds", {.seconds = 2.0}, 2.0},
        {"--seconds reached by steps that do not sum to it exactly",
         {.seconds = 1.0, .fixedDt = 0.1, .step = 0.1},
         1.0},
        {"a closed window", {.headless = false, .hasWindow = true, .quitAt = 3.0}, 3.0},
        {"a headless bot, a second after its end screen",
         {.autoplay = true, .botFinishesAt = 5.0},
         6.0},
        {"a bot in a window plays on after its end screen",
         {.headless = false, .hasWindow = true, .autoplay = true, .botFinishesAt = 5.0},
         std::nullopt},
        {"a headless bot that cannot finish", {.autoplay = true}, 600.0},
        {"--seconds past the bot's limit", {.autoplay = true, .seconds = 700.0}, 700.0},
        {"--seconds before the bot's end screen has settled",
         {.autoplay = true, .seconds = 5.5, .botFinishesAt = 5.0},
         5.5},
        {"headless with nothing to say how long", {}, 0.0},
        {"a window that could not open, with nothing to say how long", {.headless = false}, 0.0},
    };
    for (const Case& c : cases) {
        const std::optional<double> got = endsAt(c.shape);
        // Must be an ASSERT: once both sides agree, a value in got means expected has one too, and
        // it can be dereferenced below.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.what;
        if (got) {
            EXPECT_NEAR(*got, *c.expected, 1e-9) << c.what;
        }
    }
}

}  // namespace
}  // namespace gl::app::test
