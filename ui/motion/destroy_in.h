#pragma once
// Destroys its own object `timeToDestroy` seconds of game time after its start step.
#include "platform/core/component.h"

namespace game {

class DestroyIn : public gl::Component {
public:
    float timeToDestroy = 0.0f;  // seconds

protected:
    void start() override;
};

}  // namespace game
