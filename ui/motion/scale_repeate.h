#pragma once
// Grows its own object to scaleVectorUp a moment after it is shown; then either breathes
// between scaleVectorDown and scaleVectorUp for as long as it is shown, or hides the object.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/tween/ease.h"

namespace game {

class ScaleRepeate : public gl::Component {
public:
    gl::Vec3 scaleVectorUp{0.0f};
    gl::Vec3 scaleVectorDown{0.0f};
    float timeToScale = 0.5f;  // seconds per grow or shrink
    float delay = 0.0f;        // game seconds from showing to the first grow
    bool shouldRepeat = false;
    bool shouldDisable = false;  // hide after the first grow (this wins over shouldRepeat)
    gl::Ease tweenType = gl::Ease::Linear;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void grow();
    void grown();
};

}  // namespace game
