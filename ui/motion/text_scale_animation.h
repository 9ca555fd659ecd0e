#pragma once
// A text's pop when it is shown: it grows from SizeDown to SizeUp, shakes towards SizeShake
// twice (with a heavy haptic pulse when vibration is on), waits, shrinks back to SizeDown and
// hides its object. Hiding it early stops the pop where it is.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/tween/ease.h"

namespace game {

class TextScaleAnimation : public gl::Component {
public:
    gl::Vec3 SizeUp{0.0f};
    gl::Vec3 SizeDown{0.0f};
    gl::Vec3 SizeShake{0.0f};
    gl::Ease tweenSizeType = gl::Ease::Linear;
    gl::Ease tweenShakeType = gl::Ease::Linear;
    float speed = 0.0f;  // seconds of the grow and of each shake; the shrink takes a third
    float delayForScaleDown = 0.2f;  // seconds at full size after the shake
    bool hasHeptic = false;

    static constexpr int kShakeCount = 2;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void shake();
    void shrink();
};

}  // namespace game
