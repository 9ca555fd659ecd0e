#pragma once
// SDL events into the engine's input events (internal to the window: includes SDL).
#include "platform/core/input.h"

#include <SDL.h>
#include <optional>
#include <vector>

namespace gl::internal {

Key keyFromSdl(SDL_Keycode code);

// Turns SDL's 64-bit finger ids into small stable numbers (lowest free first).
class FingerIds {
public:
    int acquire(SDL_FingerID id);
    int find(SDL_FingerID id) const;  // -1 when unknown
    void release(SDL_FingerID id);

private:
    std::vector<std::pair<SDL_FingerID, int>> live_;
};

// `windowSize` in points, `drawableSize` in pixels. Empty for events that are not input (or
// that SDL synthesises from touches, which the input model already turns into the pointer).
std::optional<InputEvent> translateSdlEvent(const SDL_Event& e, Vec2 windowSize, Vec2 drawableSize,
                                            FingerIds& fingers);

}  // namespace gl::internal
