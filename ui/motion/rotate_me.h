#pragma once
// Spins its own object about its own z axis at a steady rate, every frame, in game time.
#include "platform/core/component.h"

namespace game {

class RotateMe : public gl::Component {
public:
    float timer = 0.0f;   // counts down by the frame time; nothing reads it
    float speed = 20.0f;  // degrees per second

protected:
    void update() override;
};

}  // namespace game
