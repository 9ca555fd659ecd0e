/*
 * Turns SDL mouse, finger and key events into at most one engine input event each, and gives
 * nothing for the rest. Positions come out in drawable pixels measured from the bottom left. The
 * caller has to pass the same finger table on each call, because a finger's down event enters it
 * there, its motion looks it up and its up event removes it.
 */
#include "platform/render/internal/sdl_input.h"

#include <algorithm>

namespace gl::internal {

Key keyFromSdl(SDL_Keycode code) {
    // Counts on Key keeping its letters, and likewise its digits, in order without gaps, as SDL's
    // codes are: SDLK_c becomes Key::A + 2.
    if (code >= SDLK_a && code <= SDLK_z) return Key(int(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return Key(int(Key::Digit0) + (code - SDLK_0));
    switch (code) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;  // the phone's back button
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return Key::Unknown;
    }
}

int FingerIds::acquire(SDL_FingerID id) {
    // A second down event for a finger that is still live gets its old number back, so no id is
    // listed twice.
    if (int known = find(id); known >= 0) return known;
    int n = 0;
    // Tries 0, 1, 2 and so on until no live finger holds the number: with 0 and 2 taken, the next
    // finger gets 1.
    while (std::any_of(live_.begin(), live_.end(), [n](const auto& p) { return p.second == n; }))
        ++n;
    live_.emplace_back(id, n);
    return n;
}

int FingerIds::find(SDL_FingerID id) const {
    for (const auto& [sdl, n] : live_)
        if (sdl == id) return n;
    return -1;
}

void FingerIds::release(SDL_FingerID id) {
    // Frees the number for the next acquire; the other fingers keep theirs, and an unknown id
    // changes nothing.
    std::erase_if(live_, [id](const auto& p) { return p.first == id; });
}

namespace {
// SDL counts y downwards, so it is flipped after scaling. With a 400 x 300 window on an 800 x 600
// drawable, (100, 50) becomes (200, 500). A window size of zero uses a scale of 1 to avoid the
// division.
Vec2 pointsToPixels(float x, float y, Vec2 windowSize, Vec2 drawableSize) {
    const float sx = windowSize.x > 0 ? drawableSize.x / windowSize.x : 1.0f;
    const float sy = windowSize.y > 0 ? drawableSize.y / windowSize.y : 1.0f;
    return {x * sx, drawableSize.y - y * sy};
}
}  // namespace

std::optional<InputEvent> translateSdlEvent(const SDL_Event& e, Vec2 windowSize, Vec2 drawableSize,
                                            FingerIds& fingers) {
    InputEvent out{InputEvent::Type::PointerMove};
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as a mouse, and letting those through would count each
            // touch twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return std::nullopt;
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
                                                     : InputEvent::Type::PointerUp;
            out.position =
                pointsToPixels(float(e.button.x), float(e.button.y), windowSize, drawableSize);
            return out;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            out.type = InputEvent::Type::PointerMove;
            out.position =
                pointsToPixels(float(e.motion.x), float(e.motion.y), windowSize, drawableSize);
            return out;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger coordinates are 0..1 across the window, from the top left.
            out.position = {e.tfinger.x * drawableSize.x, (1.0f - e.tfinger.y) * drawableSize.y};
            if (e.type == SDL_FINGERDOWN) {
                out.type = InputEvent::Type::TouchDown;
                out.finger = fingers.acquire(e.tfinger.fingerId);
            } else if (e.type == SDL_FINGERMOTION) {
                out.type = InputEvent::Type::TouchMove;
                out.finger = fingers.find(e.tfinger.fingerId);
                // A finger whose down event was not seen here has no number, so its motion is
                // dropped rather than given a new one.
                if (out.finger < 0) return std::nullopt;
            } else {
                out.type = InputEvent::Type::TouchUp;
                out.finger = fingers.find(e.tfinger.fingerId);
                if (out.finger < 0) return std::nullopt;
                // Must come after find, which would return -1 once the entry is gone.
                fingers.release(e.tfinger.fingerId);
            }
            return out;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Drops auto-repeat, so holding a key gives a single KeyDown.
            if (e.key.repeat) return std::nullopt;
            out.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            out.key = keyFromSdl(e.key.keysym.sym);
            if (out.key == Key::Unknown) return std::nullopt;
            return out;
        default:
            return std::nullopt;
    }
}

}  // namespace gl::internal
