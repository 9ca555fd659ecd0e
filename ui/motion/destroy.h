#pragma once
// Hands its own object to the scene's timed destroy at its start step.
#include "platform/core/component.h"

namespace game {

class Destroy : public gl::Component {
public:
    float timeToDestroy = 0.0f;  // game seconds

protected:
    void start() override;
};

}  // namespace game
