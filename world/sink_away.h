#pragma once
// How a dead creature of the level leaves it, the same for humans and alien babies: it lies
// still for 5 s, then loses its agent and capsule, sinks 1 unit into the ground over 1 s and is
// destroyed.
#include "platform/core/routine.h"

namespace gl {
class Component;
}

namespace game {

// A timed routine of `body` (a component of the dead creature); each wait is to the end of the
// frame, so it runs for about 6 s of game time.
gl::Routine sinkAway(gl::Component& body);

}  // namespace game
