/*
 * Each call resolves the handle afresh: system() finds the live TweenSystem by id, then slotOf or
 * callbacksOf finds the tween's data. A null at either step skips the change, and the setters
 * still return the handle so a chain carries on. No pointer is kept between calls.
 */
#include "platform/tween/tween_handle.h"

#include "platform/core/log.h"
#include "platform/tween/tween_system.h"

#include <algorithm>

namespace gl {

TweenSystem* TweenHandle::system() const {
    return TweenSystem::live(systemId_);
}

bool TweenHandle::active() const {
    TweenSystem* s = system();
    return s && s->slotOf(*this);
}

const TweenHandle& TweenHandle::ease(Ease curve) const {
    if (TweenSystem* s = system())
        if (TweenSlot* slot = s->slotOf(*this)) slot->ease = curve;
    return *this;
}

const TweenHandle& TweenHandle::delay(float seconds) const {
    TweenSystem* s = system();
    TweenSlot* slot = s ? s->slotOf(*this) : nullptr;
    // A tween that has started ignores the call silently, before the number is even checked.
    if (!slot || slot->started) return *this;
    // NaN is not less than 0, so the sign test alone would let it through.
    if (!isFinite(seconds) || seconds < 0.0f) {
        logLine(concat("Tween delay ", seconds, " s: using 0"));
        seconds = 0.0f;
    }
    slot->delayLeft = seconds;
    return *this;
}

const TweenHandle& TweenHandle::pingPong(int cycles) const {
    if (TweenSystem* s = system())
        if (TweenSlot* slot = s->slotOf(*this)) s->setPingPong(*slot, cycles);
    return *this;
}

const TweenHandle& TweenHandle::repeat(int times) const {
    if (TweenSystem* s = system())
        if (TweenSlot* slot = s->slotOf(*this)) s->setRepeat(*slot, times);
    return *this;
}

// A later call replaces the earlier callback; they do not add up.
const TweenHandle& TweenHandle::onComplete(std::function<void()> callback) const {
    if (TweenSystem* s = system())
        if (TweenCallbacks* c = s->callbacksOf(*this)) c->complete = std::move(callback);
    return *this;
}

const TweenHandle& TweenHandle::onUpdate(std::function<void(float)> callback) const {
    if (TweenSystem* s = system()) {
        if (TweenCallbacks* c = s->callbacksOf(*this)) {
            // The flag has to be read before the move below, which leaves callback unspecified; an
            // empty function turns it off. slotOf is used unchecked, so callbacksOf may only
            // succeed for a tween that slotOf also finds.
            s->slotOf(*this)->hasUpdateCallback = bool(callback);
            c->update = std::move(callback);
        }
    }
    return *this;
}

const TweenHandle& TweenHandle::realTime(bool enabled) const {
    if (TweenSystem* s = system())
        if (TweenSlot* slot = s->slotOf(*this)) slot->realTime = enabled;
    return *this;
}

void TweenHandle::cancel() const {
    if (TweenSystem* s = system()) s->cancel(*this);
}

}  // namespace gl
