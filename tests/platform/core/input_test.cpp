/*
 * Checks how queued input events turn into the per-frame state that game code reads. A frame here
 * is beginFrame followed by applyQueued: down and up flags last a single frame, held lasts until
 * the release, and a touch moves through its phases. Events may stay queued for a later frame when
 * applying them together would hide one. The last test sends a scripted tap through a whole engine
 * instead of calling these steps by hand.
 */
#include "platform/core/input.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"

#include <gtest/gtest.h>

namespace gl::test {
namespace {

using T = InputEvent::Type;

TEST(Input, PressAndReleaseArrivingTogetherAreSeenOnTwoFrames) {
    Input input;
    input.queue({T::PointerDown, {10, 20}});
    input.queue({T::PointerUp, {12, 22}});
    // Only the press is applied in this frame. If both were, the pointer would be down and up at
    // once and the held state would never be seen.
    input.beginFrame();
    input.applyQueued();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_FALSE(input.pointerUp());
    EXPECT_EQ(input.pointerPosition(), Vec2(10, 20));
    // Nothing new was queued: the release comes from what the first frame left in the queue,
    // together with its own position.
    input.beginFrame();
    input.applyQueued();
    EXPECT_FALSE(input.pointerDown());
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_TRUE(input.pointerUp());
    EXPECT_EQ(input.pointerPosition(), Vec2(12, 22));
    input.beginFrame();
    input.applyQueued();
    EXPECT_FALSE(input.pointerUp());
}

TEST(Input, TouchesGoThroughTheirPhasesAndDriveThePointer) {
    Input input;
    input.queue({T::TouchDown, {5, 5}, 7});
    input.beginFrame();
    input.applyQueued();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).fingerId, 7);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.pointerDown());

    input.queue({T::TouchMove, {8, 9}, 7});
    input.beginFrame();
    input.applyQueued();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    // The move from (5, 5) to (8, 9) gives (3, 4).
    EXPECT_EQ(input.touch(0).deltaPosition, Vec2(3, 4));

    // A frame without events for the finger: the touch stays in the list, but no longer counts as
    // moved.
    input.beginFrame();
    input.applyQueued();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);

    input.queue({T::TouchUp, {8, 9}, 7});
    input.beginFrame();
    input.applyQueued();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.pointerUp());
    // An ended touch stays readable for one frame, so that its end can be seen, and leaves the
    // list in the next.
    input.beginFrame();
    input.applyQueued();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(Input, WithMultiTouchOffOnlyTheFirstFingerIsSeen) {
    Input input;
    input.setMultiTouchEnabled(false);
    input.queue({T::TouchDown, {1, 1}, 0});
    input.queue({T::TouchDown, {2, 2}, 1});
    input.beginFrame();
    input.applyQueued();
    EXPECT_EQ(input.touchCount(), 1);
    input.queue({T::TouchUp, {1, 1}, 0});
    input.queue({T::TouchUp, {2, 2}, 1});
    // Two frames again, one to show the end and one to drop the touch. The release of the second
    // finger, which was never shown, must not leave anything behind.
    input.beginFrame();
    input.applyQueued();
    input.beginFrame();
    input.applyQueued();
    EXPECT_EQ(input.touchCount(), 0);

    input.setMultiTouchEnabled(true);
    input.queue({T::TouchDown, {1, 1}, 0});
    input.queue({T::TouchDown, {2, 2}, 1});
    input.beginFrame();
    input.applyQueued();
    EXPECT_EQ(input.touchCount(), 2);
}

TEST(Input, KeysDownHeldAndUp) {
    Input input;
    // Position and finger id are mere fillers for a key event; the key is the fourth member.
    input.queue({T::KeyDown, {}, 0, Key::H});
    input.beginFrame();
    input.applyQueued();
    EXPECT_TRUE(input.keyDown(Key::H));
    EXPECT_TRUE(input.keyHeld(Key::H));
    EXPECT_FALSE(input.keyHeld(Key::S));
    input.beginFrame();
    input.applyQueued();
    EXPECT_FALSE(input.keyDown(Key::H));
    EXPECT_TRUE(input.keyHeld(Key::H));
    input.queue({T::KeyUp, {}, 0, Key::H});
    input.beginFrame();
    input.applyQueued();
    EXPECT_TRUE(input.keyUp(Key::H));
    EXPECT_FALSE(input.keyHeld(Key::H));
}

TEST(Input, ScriptedTapReachesTheEngineOnItsFrames) {
    Engine engine;
    ScriptedInput script;
    script.tap(2, {100, 200});
    engine.setInputSource(&script);
    std::vector<bool> downs;
    for (int i = 0; i < 5; ++i) {
        engine.step(0.02);
        downs.push_back(engine.input().pointerDown());
    }
    // Frames count from 0, so a tap at frame 2 is seen in the third step, and only there. The
    // position stays after the release.
    EXPECT_EQ(downs, (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(engine.input().pointerPosition(), Vec2(100, 200));
    EXPECT_TRUE(script.finished());
}

}  // namespace
}  // namespace gl::test
