/*
 * Turns queued pointer, touch and key events into per-frame input state, and plays back scripted
 * events through the same queue. A frame clears the one-frame flags with beginFrame, lets a source
 * queue events, then runs applyQueued, which passes events to apply until one returns false. False
 * means the event must wait for a later frame, so a press and its release are seen in separate
 * frames even if they arrive together. Touches can also drive the pointer, so both paths share the
 * pointer state.
 */
#include "platform/core/input.h"

#include <algorithm>

namespace gl {

// Letters in either case and digits are offsets from Key::A and Key::Digit0, so "c" gives Key::A +
// 2; the enum must keep each run contiguous and in order. Longer names match case-sensitively.
Key keyFromName(std::string_view name) {
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'A' && c <= 'Z') return Key(int(Key::A) + (c - 'A'));
        if (c >= 'a' && c <= 'z') return Key(int(Key::A) + (c - 'a'));
        if (c >= '0' && c <= '9') return Key(int(Key::Digit0) + (c - '0'));
        return Key::Unknown;
    }
    static constexpr std::pair<std::string_view, Key> named[] = {
        {"Space", Key::Space},         {"Enter", Key::Enter}, {"Escape", Key::Escape},
        {"Backspace", Key::Backspace}, {"Tab", Key::Tab},     {"Left", Key::Left},
        {"Right", Key::Right},         {"Up", Key::Up},       {"Down", Key::Down}};
    for (const auto& [n, k] : named)
        if (n == name) return k;
    return Key::Unknown;
}

// Held state survives; the down and up flags and the change marks last one frame. Without clearing
// the marks, postponed events would stay at the head of the queue.
void Input::beginFrame() {
    pointerDown_ = pointerUp_ = false;
    pointerChanged_ = false;
    for (KeyState& k : keys_) k.down = k.up = false;
    keyChanged_.fill(false);
    changedFingers_.clear();
    // Ended touches leave; the rest stand still until an event moves them.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0.0f);
    }
}

// Stops at the first refused event, so later ones wait behind it and arrival order holds across
// devices.
void Input::applyQueued() {
    while (!queue_.empty() && apply(queue_.front())) queue_.pop_front();
}

bool Input::apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::PointerDown:
        case T::PointerMove:
        case T::PointerUp:
            return applyPointer(e.type, e.position);
        case T::TouchDown:
        case T::TouchMove:
        case T::TouchUp:
        case T::TouchCancel:
            return applyTouch(e);
        case T::KeyDown:
        case T::KeyUp: {
            const size_t k = size_t(e.key);
            // Consumed rather than refused, since a key that can't be stored would otherwise block
            // the queue for good.
            if (k >= keys_.size() || e.key == Key::Unknown) return true;
            // One change per key per frame: with down and up queued together, down applies now and
            // up next frame.
            if (keyChanged_[k]) return false;
            KeyState& s = keys_[k];
            if (e.type == T::KeyDown && !s.held) {
                s.down = s.held = true;
                keyChanged_[k] = true;
            } else if (e.type == T::KeyUp && s.held) {
                s.held = false;
                s.up = true;
                keyChanged_[k] = true;
            }
            return true;
        }
    }
    return true;
}

bool Input::applyPointer(InputEvent::Type type, Vec2 position) {
    using T = InputEvent::Type;
    // Moves are accepted even after a press or release, as they set no one-frame flag.
    if (type == T::PointerMove) {
        pointerPosition_ = position;
        return true;
    }
    if (pointerChanged_) return false;
    pointerPosition_ = position;
    if (type == T::PointerDown && !pointerHeld_) {
        pointerDown_ = pointerHeld_ = pointerChanged_ = true;
    } else if (type == T::PointerUp && pointerHeld_) {
        pointerHeld_ = false;
        pointerUp_ = pointerChanged_ = true;
    }
    return true;
}

// The result points into touches_, so adding or removing touches can invalidate it.
Touch* Input::findTouch(int finger) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [finger](const Touch& t) { return t.fingerId == finger; });
    return it == touches_.end() ? nullptr : &*it;
}

bool Input::applyTouch(const InputEvent& e) {
    using T = InputEvent::Type;
    const bool changed = std::find(changedFingers_.begin(), changedFingers_.end(), e.finger) !=
                         changedFingers_.end();
    auto ignored = std::find(ignoredFingers_.begin(), ignoredFingers_.end(), e.finger);
    // A finger refused while multi-touch is off stays ignored until its own up or cancel, even if
    // the first finger lifts sooner.
    if (ignored != ignoredFingers_.end()) {
        if (e.type == T::TouchUp || e.type == T::TouchCancel) ignoredFingers_.erase(ignored);
        return true;
    }
    Touch* t = findTouch(e.finger);
    if (e.type == T::TouchDown) {
        if (t) return true;  // already down
        if (!multiTouch_ && !touches_.empty()) {
            ignoredFingers_.push_back(e.finger);
            return true;
        }
        if (changed) return false;
        const bool first = touches_.empty();
        touches_.push_back({e.finger, TouchPhase::Began, e.position, Vec2(0.0f)});
        changedFingers_.push_back(e.finger);
        if (first && touchDrivesPointer_ && !applyPointer(T::PointerDown, e.position)) {
            // The pointer already changed this frame: keep both in step and retry next frame.
            touches_.pop_back();
            changedFingers_.pop_back();
            return false;
        }
        return true;
    }
    if (!t) return true;  // a finger we never saw go down
    const bool primary = touchDrivesPointer_ && &touches_.front() == t;
    if (e.type == T::TouchMove) {
        if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return false;
        // Moves within a frame add up: from x 10 to 13 to 18 gives a delta of 8.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        // Began is kept despite movement, so the frame still reports the touch's start.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        if (primary) applyPointer(T::PointerMove, e.position);
        return true;
    }
    if (changed) return false;  // began this frame: it ends on the next
    // Checked before the touch is altered, so touch and pointer end in the same frame.
    if (primary && pointerChanged_) return false;
    t->deltaPosition += e.position - t->position;
    t->position = e.position;
    t->phase = e.type == T::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
    changedFingers_.push_back(e.finger);
    if (primary) applyPointer(T::PointerUp, e.position);
    return true;
}

void ScriptedInput::tap(uint64_t frame, Vec2 position) {
    at(frame, {InputEvent::Type::PointerDown, position});
    at(frame + 1, {InputEvent::Type::PointerUp, position});
}

// Events for frames already past are delivered too: with events at 3, 5 and 9, polling frame 5
// queues the first two and keeps the last.
void ScriptedInput::poll(Input& input, uint64_t frame) {
    // Stable: events of one frame keep the order they were scripted in.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Timed& a, const Timed& b) { return a.frame < b.frame; });
    size_t taken = 0;
    while (taken < events_.size() && events_[taken].frame <= frame)
        input.queue(events_[taken++].event);
    events_.erase(events_.begin(), events_.begin() + long(taken));
}

}  // namespace gl
