#pragma once
// The input model the game reads: a primary pointer (the mouse, or the first finger on a touch
// screen), touches, and keys. Events are queued between frames by an InputSource (the window,
// or a script in tests and the autoplay bot) and applied at the start of a frame. Each frame
// shows at most one change per pointer, finger and key, so a press and release that arrive
// together are seen on two frames and never lost.
#include "platform/core/math.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

namespace gl {

enum class Key : uint8_t {
    Unknown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Space,
    Enter,
    Escape,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    Count
};

// "A".."Z", "0".."9", "Space", "Enter", "Escape", "Backspace", "Tab", "Left", "Right", "Up",
// "Down"; Key::Unknown for anything else.
Key keyFromName(std::string_view name);

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0.0f};  // screen pixels, origin at the bottom left
    Vec2 deltaPosition{0.0f};
};

struct InputEvent {
    enum class Type : uint8_t {
        PointerDown,
        PointerMove,
        PointerUp,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        KeyDown,
        KeyUp
    };
    Type type;
    Vec2 position{0.0f};
    int finger = 0;
    Key key = Key::Unknown;
};

class Input {
public:
    void queue(const InputEvent& event) { queue_.push_back(event); }
    void clearQueue() { queue_.clear(); }
    // Frame loop only: ends the last frame's transitions, then applies what was queued.
    void beginFrame();
    void applyQueued();

    bool pointerDown() const { return pointerDown_; }  // pressed this frame
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerUp() const { return pointerUp_; }  // released this frame
    Vec2 pointerPosition() const { return pointerPosition_; }

    int touchCount() const { return int(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(size_t(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    // Off: only the first finger down is seen until every finger is lifted.
    bool multiTouchEnabled() const { return multiTouch_; }
    void setMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
    // On (as on a phone): the first finger also moves and presses the primary pointer.
    bool touchDrivesPointer() const { return touchDrivesPointer_; }
    void setTouchDrivesPointer(bool on) { touchDrivesPointer_ = on; }

    bool keyDown(Key k) const { return keys_[size_t(k)].down; }
    bool keyHeld(Key k) const { return keys_[size_t(k)].held; }
    bool keyUp(Key k) const { return keys_[size_t(k)].up; }

private:
    struct KeyState {
        bool down = false, held = false, up = false;
    };
    bool apply(const InputEvent& e);  // false when it must wait for the next frame
    bool applyPointer(InputEvent::Type type, Vec2 position);
    bool applyTouch(const InputEvent& e);
    Touch* findTouch(int finger);

    std::deque<InputEvent> queue_;
    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
    bool pointerChanged_ = false;
    Vec2 pointerPosition_{0.0f};
    std::vector<Touch> touches_;
    std::vector<int> changedFingers_;
    std::vector<int> ignoredFingers_;  // fingers hidden while multi-touch is off
    bool multiTouch_ = true;
    bool touchDrivesPointer_ = true;
    std::array<KeyState, size_t(Key::Count)> keys_{};
    std::array<bool, size_t(Key::Count)> keyChanged_{};
};

// Feeds the input model once per frame, before anything reads it.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void poll(Input& input, uint64_t frame) = 0;
};

// Input by frame number, for tests and the autoplay bot.
class ScriptedInput final : public InputSource {
public:
    void at(uint64_t frame, const InputEvent& event) { events_.push_back({frame, event}); }
    // Press at `frame`, release on the frame after, at one screen point.
    void tap(uint64_t frame, Vec2 position);
    void poll(Input& input, uint64_t frame) override;
    bool finished() const { return events_.empty(); }

private:
    struct Timed {
        uint64_t frame;
        InputEvent event;
    };
    std::vector<Timed> events_;
};

}  // namespace gl
