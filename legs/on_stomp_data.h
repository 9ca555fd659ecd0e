#pragma once
// The stomp record every human carries: written by the legs when a stomp lands, read by the
// human when it receives the stomp's effect.
#include "platform/core/math.h"

namespace game {

struct OnStompData {
    // x: 1 while the human counts as inside the left leg's stun sphere, y likewise for the
    // right leg; 0 otherwise.
    gl::Vec2 inStompRange{0.0f};
    // true: throw the human away from the leg; false: stun it.
    bool shouldKnockback = false;
    // World position of the leg whose stomp hit the human.
    gl::Vec3 worldPosOfStomp{0.0f};
};

}  // namespace game
