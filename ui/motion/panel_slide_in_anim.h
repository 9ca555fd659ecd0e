#pragma once
// Slides an interface panel in along x when it is shown, and out to the mirrored side on
// SlideOut: a panel that came in from the left leaves to the right. After sliding out the panel
// hides or destroys its own object.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/tween/ease.h"
#include "platform/ui/rect_transform.h"  // complete, so the rectangle field can be registered

#include <string>

namespace gl {
class SceneObject;
}

namespace game {

class PanelSlideInAnim : public gl::Component {
public:
    gl::Ref<gl::RectTransform> targetTransform;  // what slides; own rectangle when attached
    float delayToAnimate = 0.0f;                 // game seconds from showing to sliding in
    float timeToAnimate = 0.5f;                  // seconds per slide
    gl::Ease tweenType = gl::Ease::Spring;
    float resetPointX = -500.0f;     // local x the panel jumps to when shown; it leaves to -this
    float targetPointX = 0.0f;       // local x it comes to rest at
    std::string popUPSound;          // held for content; never played
    bool shouldDisable = false;      // after sliding out: hide own object
    bool shouldDestroy = false;      // after sliding out (when not hiding): destroy own object
    bool shouldPlayOnPause = false;  // slides run on real time, so they move while paused
    bool shouldResetOnLaunch = true;
    bool isAttachedWithTarget = true;
    bool shouldPauseAtFinish = false;  // kept for content; nothing reads it

    void PlayTween();
    void PlaySound();
    void OnComplete();
    void SlideOut();
    // Content's reset of the tutorial's panels: only objects named "...Tut_Panel..." respond.
    void Reinitialize();

protected:
    void onEnable() override;
    void start() override;

private:
    // The object that slides, after filling in the attached target; null (logged) when none.
    gl::SceneObject* slidingObject(const char* action);
    void slideTo(float x, bool thenComplete);
};

}  // namespace game
