/*
 * Feeds short JSON texts to the input script, malformed ones for their error messages and a valid
 * one for its effect on the input state. Time is set by hand for each frame, so no clock or window
 * is involved.
 */
#include "app/input_script.h"

#include <gtest/gtest.h>

namespace gl::app::test {
namespace {

TEST(InputScript, BadEntriesNameTheFileAndTheEntry) {
    // Each text is paired with a fragment its error must contain; the entry number counts from 0.
    const std::pair<const char*, const char*> cases[] = {
        {"{", "not valid JSON"},
        {R"({"at": 1})", "a list of timed inputs"},
        {R"([{"tap": [1, 2]}])", "entry 0: \"at\""},
        {R"([{"at": -1, "tap": [1, 2]}])", "entry 0: \"at\""},
        {R"([{"at": 0, "tap": [1, 2]}, {"at": 1, "tap": [1]}])", "entry 1: \"tap\""},
        {R"([{"at": 0, "tapWorld": [1, 2]}])", "\"tapWorld\" must be [x, y, z]"},
        {R"([{"at": 0, "key": "F13"}])", "unknown key"},
        {R"([{"at": 0, "hold": [1, 2]}])", "needs \"for\""},
        {R"([{"at": 0, "click": 3}])", "object path"},
        {R"([{"at": 0, "jump": true}])", "needs one of"},
    };
    for (const auto& [text, expected] : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.parse(text, "taps.json", error)) << text;
        EXPECT_NE(error.find("taps.json"), std::string::npos) << error;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

TEST(InputScript, EntriesReachTheInputAtTheirTimes) {
    InputScript script;
    std::string error;
    // The entries are listed out of time order, yet the key at 0.1 must arrive before the hold at
    // 0.5.
    ASSERT_TRUE(script.parse(R"([{"at": 0.5, "hold": [10, 20], "for": 0.25},
                                 {"at": 0.1, "key": "H"}])",
                             "s.json", error))
        << error;
    Input input;
    // Time is set before polling, and what was queued is applied last, so the expectations see
    // this frame's input.
    auto frameAt = [&](double t) {
        script.setLoopTime(t);
        input.beginFrame();
        script.poll(input, 0);
        input.applyQueued();
    };
    frameAt(0.0);
    EXPECT_FALSE(input.keyDown(Key::H));
    frameAt(0.1);
    EXPECT_TRUE(input.keyDown(Key::H));
    frameAt(0.5);
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), Vec2(10, 20));
    frameAt(0.6);
    EXPECT_TRUE(input.pointerHeld());
    // The hold starts at 0.5 and lasts 0.25, so the release falls exactly on 0.75, with no
    // rounding in these values.
    frameAt(0.75);
    EXPECT_TRUE(input.pointerUp());
    EXPECT_TRUE(script.finished());
}

}  // namespace
}  // namespace gl::app::test
