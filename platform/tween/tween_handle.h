#pragma once
// A handle to one running tween or delayed call, returned by TweenSystem. It is a small value:
// the system's id and the tween's slot and generation, so a handle kept after its tween has
// ended (or after the whole engine is gone) is harmless: its setters do nothing and it reports
// inactive. The setters return the handle so options chain:
//   tweens.moveLocal(obj, to, 0.5f).ease(Ease::OutBack).delay(0.2f).onComplete(done);
#include "platform/tween/ease.h"

#include <cstdint>
#include <functional>

namespace gl {

class TweenSystem;

class TweenHandle {
public:
    TweenHandle() = default;

    // Still running (or waiting out its delay).
    bool active() const;
    explicit operator bool() const { return active(); }

    const TweenHandle& ease(Ease curve) const;
    // Seconds to wait before the tween starts and reads its start value; only before it starts.
    const TweenHandle& delay(float seconds) const;
    // Out and back `cycles` times, ending on the start value; cycles <= 0 runs without end.
    const TweenHandle& pingPong(int cycles = 0) const;
    // Plays `times` times, each restarting from the start value; 0 or 1 plays once, a negative
    // count repeats without end.
    const TweenHandle& repeat(int times) const;
    // Runs once, after the value has landed on its end value. Not run when cancelled.
    const TweenHandle& onComplete(std::function<void()> callback) const;
    // Runs every update after the value is written, with the eased progress of the current leg
    // (0..1 for most curves; shake and punch go negative).
    const TweenHandle& onUpdate(std::function<void(float)> callback) const;
    // Moves on unscaled (real) time, so it runs while the time scale is 0.
    const TweenHandle& realTime(bool enabled = true) const;
    // Stops it without running its completion callback.
    void cancel() const;

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

private:
    friend class TweenSystem;
    TweenHandle(uint32_t systemId, uint32_t index, uint32_t generation)
        : systemId_(systemId), index_(index), generation_(generation) {}
    TweenSystem* system() const;

    uint32_t systemId_ = 0;  // 0: empty handle
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace gl
