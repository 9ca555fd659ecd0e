#pragma once
// An endless turn about the up axis, one full turn every `speed` seconds, from the start step
// on; content can stop and restart it (a plate that turns only while a setting is on).
#include "platform/core/component.h"

namespace game {

class RotateTween : public gl::Component {
public:
    float speed = 10.0f;  // seconds per full turn

    // false stops every tween on this object; true starts another endless turn.
    void OnPlateMovementSetting(bool shouldMove);

protected:
    void start() override;

private:
    void turnForever();
};

}  // namespace game
