#pragma once
// A scale jolt on demand: ShakeIt snaps its own object to scaleDown and grows it to scaleUp,
// repeateCount times (0 or 1 once, negative without end).
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/tween/ease.h"

namespace game {

class UIShake : public gl::Component {
public:
    gl::Vec3 scaleDown{0.0f};
    gl::Vec3 scaleUp{0.0f};
    float timeToShate = 0.0f;  // seconds per grow
    int repeateCount = 0;
    gl::Ease easeType = gl::Ease::Linear;

    void ShakeIt();
};

}  // namespace game
