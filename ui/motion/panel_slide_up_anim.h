#pragma once
// Slides its own interface panel up along y when it is shown, and back down to where it came
// from on SlideOut, then hides or destroys it. A pause panel lets time run while it comes in,
// and its pop-in scale animation (scaleAnim) leaves together with it.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/tween/ease.h"
#include "platform/ui/rect_transform.h"
#include "ui/motion/scale_size_alpha.h"  // complete, so the scaleAnim field can be registered

#include <string>

namespace game {

class PanelSlideUpAnim : public gl::Component {
public:
    gl::Ref<gl::RectTransform> targetTransform;  // replaced by own rectangle at every showing
    float delayToAnimate = 0.0f;                 // game seconds from showing to sliding up
    float timeToAnimate = 0.5f;                  // seconds per slide
    gl::Ease tweenType = gl::Ease::Spring;
    float resetPointY = -600.0f;  // local y it starts from and goes back to
    float targetPointY = 0.0f;    // local y it comes to rest at
    std::string popUPSound;       // held for content; never played
    bool shouldDisable = false;
    bool shouldDestroy = false;
    bool shouldPlayOnPause = false;  // slides run on real time, so they move while paused
    bool shouldResetOnLaunch = true;
    bool isAttachedWithTarget = true;  // kept for content; the panel always moves itself
    gl::Ref<ScaleSizeAlpha> scaleAnim;
    bool isPausePanel = false;  // showing it lets game time run (scale 1)

    void PlayTween();
    void PlaySound();
    void SlideOut();

protected:
    void onEnable() override;

private:
    void slideTo(float y, bool thenGoAway);
};

}  // namespace game
