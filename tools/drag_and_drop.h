#pragma once
// Makes its own object follow the primary pointer in the plane z = 0 after a press near it,
// until the next press near it.
#include "platform/core/component.h"

namespace game {

class DragAndDrop : public gl::Component {
public:
    float moveSpeed = 0.0f;  // fraction of the remaining distance to the pointer covered a frame
    float offset = 0.05f;    // pick-up radius in world units; kExtraRadius is added at start
    bool following = false;  // the object follows the pointer

    static constexpr float kExtraRadius = 10.0f;

protected:
    void start() override;
    void update() override;
};

}  // namespace game
