#pragma once
// The engine's subsystems as the game's components reach them. Each asserts that the program
// added the system; look a system up once (at start) where a component uses it every frame.
#include "platform/core/component.h"
#include "platform/core/engine.h"

#include <cassert>

namespace game {

template <class System>
System& systemOf(const gl::Component& c) {
    System* s = c.engine().template system<System>();
    assert(s && "the program adds every engine system the game uses");
    return *s;
}

}  // namespace game
