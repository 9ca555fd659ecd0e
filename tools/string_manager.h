#pragma once
// Reports drags on its object to the log: each frame the pointer stays held after a press on
// this object's collider writes "Drag".
#include "platform/core/component.h"

namespace game {

class StringManager : public gl::Component {
protected:
    void update() override;

private:
    bool pressedOnMe_ = false;
};

}  // namespace game
