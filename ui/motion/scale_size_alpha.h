#pragma once
// Pops an interface element in when it is shown: after a delay its target grows to
// scaleVectorUp, optionally breathing back and forth, optionally fading an image in or out
// a little every physics step. When the grow ends it may pause the game (a pause panel), hide
// or destroy its own object, or stay a while and shrink away (slideOut).
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/tween/ease.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace gl {
class SceneObject;
}

namespace game {

class ScaleSizeAlpha : public gl::Component {
public:
    bool playOnActive = true;  // kept for content; every showing plays
    gl::Ref<gl::RectTransform> targetTransform;
    bool isAttachedWithTarget = false;  // the target is own rectangle
    gl::Vec3 scaleVectorUp{0.0f};
    gl::Vec3 scaleVectorDown{0.0f};
    float timeToScale = 0.5f;     // seconds per grow or shrink
    bool shouldReset = false;     // own scale starts at scaleVectorDown at each showing
    bool shouldRepeat = false;    // breathe: shrink back and grow again, without end
    bool playOnPause = false;     // tweens run on real time, so they move while paused
    gl::Vec3 orignalScale{0.0f};  // kept for content; nothing reads it
    bool shouldDisable = false;
    bool shoulDestroy = false;
    bool shouldGoScaleDown = false;
    gl::Ease tweenType = gl::Ease::Linear;
    gl::Ease tweenDownType = gl::Ease::Linear;
    float timeToStay = 3.0f;  // seconds shown at full size before slideOut shrinks it
    bool shouldChangeAPlha = false;
    bool shouldIncrease = false;  // fade the sprite in (else out)
    gl::Ref<gl::Image> sprite;
    gl::Color newColor{0.0f, 0.0f, 0.0f, 0.0f};
    float delay = 0.1f;    // game seconds from showing to the grow
    bool isReady = false;  // the fade steps run once the delay is over
    bool isPausePanel = false;

    static constexpr float kFadeInThreshold = 0.9f;
    static constexpr float kFadeInStep = 0.05f;   // alpha per physics step
    static constexpr float kFadeOutStep = 0.07f;  // alpha per physics step

    void slideOut();

protected:
    void onEnable() override;
    void fixedUpdate() override;

private:
    gl::SceneObject* target(const char* action);
    void grow();
    void grown();
};

}  // namespace game
