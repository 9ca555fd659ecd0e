// SDL events into engine input: pixels from the bottom left, high-DPI scaling, fingers, keys,
// and the window's pause and quit state.
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/render/internal/sdl_input.h"
#include "platform/render/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace gl {
namespace {

using internal::FingerIds;
using internal::translateSdlEvent;

// A 540 x 960 point window drawn at twice the pixels.
const Vec2 kPoints{540, 960}, kPixels{1080, 1920};

// Builds a left-button event in window points, counted from the top left as SDL does. The default
// source id stands for an ordinary mouse; a test passes SDL_TOUCH_MOUSEID to imitate a click made
// from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, also from the top left, so
// these need the pixel size but not the point size.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(SdlInput, MouseIsThePointerInPixelsFromTheBottomLeft) {
    FingerIds fingers;
    auto down =
        translateSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 60), kPoints, kPixels, fingers);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, InputEvent::Type::PointerDown);
    // Doubling (100, 60) gives (200, 120) pixels from the top; flipping y gives 1920 - 120 = 1800
    // from the bottom.
    EXPECT_EQ(down->position, Vec2(200, 1920 - 120));
    auto up = translateSdlEvent(mouseButton(SDL_MOUSEBUTTONUP, 0, 960), kPoints, kPixels, fingers);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, InputEvent::Type::PointerUp);
    // The bottom left corner in points, y = 960, becomes the origin.
    EXPECT_EQ(up->position, Vec2(0, 0));
    // Mouse events SDL makes up from touches are dropped: the touches already drive the pointer.
    EXPECT_FALSE(translateSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID),
                                   kPoints, kPixels, fingers));
    // Only the left button acts as the pointer, so a right click yields no event.
    SDL_Event right = mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5);
    right.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(translateSdlEvent(right, kPoints, kPixels, fingers));
}

TEST(SdlInput, FingersAreTouchesScaledToPixelsWithSmallIds) {
    // This table carries the mapping from SDL's ids to small numbers between calls, so one
    // instance must serve the whole sequence of events.
    FingerIds fingers;
    auto a =
        translateSdlEvent(finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f), kPoints, kPixels, fingers);
    auto b = translateSdlEvent(finger(SDL_FINGERDOWN, 42, 1.0f, 1.0f), kPoints, kPixels, fingers);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->type, InputEvent::Type::TouchDown);
    EXPECT_EQ(a->finger, 0);
    // 0.25 x 1080 = 270 across, and 1920 - 0.25 x 1920 = 1440 up from the bottom.
    EXPECT_EQ(a->position, Vec2(270, 1440));
    EXPECT_EQ(b->finger, 1);
    EXPECT_EQ(b->position, Vec2(1080, 0));
    auto move =
        translateSdlEvent(finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f), kPoints, kPixels, fingers);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->type, InputEvent::Type::TouchMove);
    EXPECT_EQ(move->finger, 1);
    auto lift =
        translateSdlEvent(finger(SDL_FINGERUP, 9001, 0.5f, 0.5f), kPoints, kPixels, fingers);
    ASSERT_TRUE(lift);
    EXPECT_EQ(lift->type, InputEvent::Type::TouchUp);
    // The lift still reports the number the finger held while down, so the game can match the two;
    // the number becomes free only after that.
    EXPECT_EQ(lift->finger, 0);
    // A lifted finger's number is free for the next one; an unknown finger's motion is dropped.
    auto c = translateSdlEvent(finger(SDL_FINGERDOWN, 7, 0, 0), kPoints, kPixels, fingers);
    EXPECT_EQ(c->finger, 0);
    EXPECT_FALSE(
        translateSdlEvent(finger(SDL_FINGERMOTION, 9001, 0, 0), kPoints, kPixels, fingers));
}

TEST(SdlInput, KeysMapToTheEngineKeys) {
    struct Case {
        SDL_Keycode sdl;
        Key key;
    };
    // Android's back button arrives as SDLK_AC_BACK and shares Escape. Keys without a counterpart,
    // such as F5, become Unknown.
    for (Case c :
         {Case{SDLK_h, Key::H}, Case{SDLK_s, Key::S}, Case{SDLK_a, Key::A}, Case{SDLK_z, Key::Z},
          Case{SDLK_0, Key::Digit0}, Case{SDLK_9, Key::Digit9}, Case{SDLK_SPACE, Key::Space},
          Case{SDLK_ESCAPE, Key::Escape}, Case{SDLK_AC_BACK, Key::Escape},
          Case{SDLK_LEFT, Key::Left}, Case{SDLK_F5, Key::Unknown}})
        EXPECT_EQ(internal::keyFromSdl(c.sdl), c.key) << c.sdl;

    FingerIds fingers;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_h;
    auto down = translateSdlEvent(e, kPoints, kPixels, fingers);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, InputEvent::Type::KeyDown);
    EXPECT_EQ(down->key, Key::H);
    e.key.repeat = 1;  // held-key repeats are not new presses
    EXPECT_FALSE(translateSdlEvent(e, kPoints, kPixels, fingers));
}

// Runs against a real hidden window, with events sent through SDL's own queue. Where no window can
// be made the tests are skipped, not failed.
class WindowState : public ::testing::Test {
protected:
    void SetUp() override {
        WindowSettings s;
        s.hidden = true;
        window = Window::create(s);
        if (!window) GTEST_SKIP() << "no GL window on this machine (SDL_VIDEODRIVER=offscreen?)";
        // Events left over from creating the window, such as focus changes, could otherwise alter
        // the pause state the tests begin with.
        window->poll(input, 0);  // drop whatever the window's creation queued
    }
    // Polls right after pushing, so the window's state is up to date when the call returns.
    void push(Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
        window->poll(input, 0);
    }
    std::unique_ptr<Window> window;
    Input input;
};

TEST_F(WindowState, PausesWhileUnfocusedOrMinimisedAndQuitsOnRequest) {
    EXPECT_EQ(window->drawableSize(), Vec2(540, 960));
    EXPECT_FALSE(window->paused());
    push(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(window->paused());
    push(SDL_WINDOWEVENT_MINIMIZED);
    // Focus and minimising are tracked apart: regaining focus clears one reason to pause, but the
    // other holds until the window is restored.
    push(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(window->paused());  // still minimised
    push(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(window->paused());

    SDL_Event e = mouseButton(SDL_MOUSEBUTTONDOWN, 10, 900);
    SDL_PushEvent(&e);
    window->poll(input, 0);
    // Polling only queues input. The new frame must begin before the queue is applied, and only
    // then do the pointer queries show the press.
    input.beginFrame();
    input.applyQueued();
    EXPECT_TRUE(input.pointerDown());
    // This window has one pixel to a point, so only the flip matters: 960 - 900 = 60.
    EXPECT_EQ(input.pointerPosition(), Vec2(10, 60));

    EXPECT_FALSE(window->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->poll(input, 0);
    // Quitting is only recorded as a request; the window object stays usable and the caller
    // decides when to leave.
    EXPECT_TRUE(window->quitRequested());
}

TEST_F(WindowState, F11AndAltEnterSwitchFullscreenAndStayFromTheGame) {
    // Sends one key event and polls at once, so each press takes effect before the next is sent.
    auto key = [&](Uint32 type, SDL_Keycode sym, Uint16 mod) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        window->poll(input, 0);
    };
    const WindowPlacement before = window->placement();
    ASSERT_FALSE(window->fullscreen());
    key(SDL_KEYDOWN, SDLK_F11, KMOD_NONE);
    // The release must not switch again, or a single tap would end where it began.
    key(SDL_KEYUP, SDLK_F11, KMOD_NONE);
    EXPECT_TRUE(window->fullscreen());
    EXPECT_TRUE(window->placement().fullscreen);
    EXPECT_EQ(window->placement().width, before.width) << "the windowed size is kept";
    key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(window->fullscreen());
    // Everything polled so far is applied here, so an Enter passed on by mistake would show up in
    // the next check.
    input.beginFrame();
    input.applyQueued();
    EXPECT_FALSE(input.keyDown(Key::Enter)) << "Alt+Enter is the window's";

    key(SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE);  // Enter alone is the game's
    EXPECT_FALSE(window->fullscreen());
    input.beginFrame();
    input.applyQueued();
    EXPECT_TRUE(input.keyDown(Key::Enter));
}

TEST(WindowSpot, ARememberedSpotOffEveryDisplayIsCentredInstead) {
    WindowSettings s;
    s.hidden = true;
    s.position = Vec2{60000, 60000};  // a monitor that has since been unplugged
    LogCapture log;
    std::unique_ptr<Window> window = Window::create(s);
    if (!window) GTEST_SKIP() << "no GL window on this machine";
    EXPECT_TRUE(log.contains("off every display")) << (log.lines().empty() ? "" : log.lines()[0]);
    // The placement reports a position again after centring, and it must no longer be the one that
    // was asked for.
    ASSERT_TRUE(window->placement().position);
    EXPECT_LT(window->placement().position->x, 60000.0f);
    EXPECT_EQ(window->drawableSize(), Vec2(540, 960)) << "a hidden window keeps its size";
}

TEST(WindowSize, PortraitAtMostOfTheUsableHeightAndWithinTheScreen) {
    struct Case {
        const char* what;
        Vec2 usable;
        Vec2 expected;
    };
    // Height is 85% of the usable height and width is 9/16 of that: 1040 gives 884 and 497.25,
    // rounded to 497. If the width does not fit, it leads instead: 400 gives 711. Neither side
    // goes below 160, even when that is more than the screen has.
    const Case cases[] = {
        {"a landscape monitor", {1920, 1040}, {497, 884}},
        {"a 4K monitor", {3840, 2120}, {1014, 1802}},
        {"a narrow, tall screen", {400, 1200}, {400, 711}},
        {"a tiny screen", {100, 100}, {160, 160}},
    };
    for (const Case& c : cases) {
        const Vec2 got = Window::defaultSizeFor(c.usable);
        EXPECT_EQ(got, c.expected) << c.what;
    }
    // A remembered size keeps its shape, shrunk onto a smaller screen and never grown.
    EXPECT_EQ(Window::fitTo({600, 1000}, {1920, 1040}), Vec2(600, 1000));
    // Twice too tall, so both sides are halved; in the next case the width is the side that
    // decides.
    EXPECT_EQ(Window::fitTo({1000, 2000}, {1920, 1000}), Vec2(500, 1000));
    EXPECT_EQ(Window::fitTo({3000, 1000}, {1500, 1000}), Vec2(1500, 500));
}

}  // namespace
}  // namespace gl
