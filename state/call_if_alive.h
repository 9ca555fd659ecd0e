#pragma once
// A callback for a tween's completion or a delayed call that runs one of a component's own
// steps: the tween belongs to the scene object, which may outlive the component, so the step is
// skipped once the component is gone.
#include "platform/core/object.h"

#include <functional>

namespace game {

template <class C>
std::function<void()> callIfAlive(C& component, void (C::*step)()) {
    return [self = gl::Ref<C>(&component), step] {
        if (C* c = self.get()) (c->*step)();
    };
}

}  // namespace game
