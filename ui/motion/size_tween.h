#pragma once
// Grows its own object into place at every showing: from resetVector back to the scale it had
// when shown, over a random duration, so a row of items pops in unevenly.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/tween/ease.h"

namespace game {

class SizeTween : public gl::Component {
public:
    gl::Vec3 resetVector{0.0f};
    float speedMin = 0.0f;  // shortest grow, seconds
    float speedMax = 0.0f;  // longest grow, seconds
    gl::Ease tweenType = gl::Ease::Linear;
    gl::Vec3 myScale{0.0f};  // the scale it had when last shown

protected:
    void onEnable() override;
};

}  // namespace game
