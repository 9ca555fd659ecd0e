/*
 * Moves its own panel between resetPointY and targetPointY. Showing it places the panel and
 * schedules PlayTween; SlideOut reverses the path and then hides or destroys the object.
 */
#include "ui/motion/panel_slide_up_anim.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/tween/tween_system.h"
#include "state/call_if_alive.h"
#include "state/systems.h"

namespace game {

void PanelSlideUpAnim::onEnable() {
    // The delay below counts game time, so a pause panel shown with time stopped would otherwise
    // wait without sliding in.
    if (isPausePanel) engine().time().setTimeScale(1.0f);
    targetTransform = sceneObject().getComponent<gl::RectTransform>();
    if (shouldResetOnLaunch) {
        gl::Vec3 p = transform().localPosition();
        p.y = resetPointY;
        transform().setLocalPosition(p);
    }
    systemOf<gl::TweenSystem>(*this).delayedCall(sceneObject(), delayToAnimate,
                                                 callIfAlive(*this, &PanelSlideUpAnim::PlayTween));
}

// Own object moves: its local position is the rectangle's anchored position, and a panel
// without a rectangle still moves the same way.
void PanelSlideUpAnim::slideTo(float y, bool thenGoAway) {
    gl::TweenHandle slide = systemOf<gl::TweenSystem>(*this)
                                .moveLocalAxis(sceneObject(), gl::TweenAxis::Y, y, timeToAnimate)
                                .ease(tweenType)
                                .realTime(shouldPlayOnPause);
    // The slide in ends here; only the slide out gets a closing step.
    if (!thenGoAway) return;
    // The closing step may run after this component is gone, so it holds a reference it can test,
    // not a bare this.
    gl::Ref<PanelSlideUpAnim> self(this);
    slide.onComplete([self] {
        if (!self) return;
        if (self->shouldDisable)
            self->sceneObject().setActive(false);
        else if (self->shouldDestroy)
            self->engine().scene().destroy(self->sceneObject());
    });
}

void PanelSlideUpAnim::PlayTween() {
    slideTo(targetPointY, false);
}

void PanelSlideUpAnim::SlideOut() {
    // Goes back to the side it came from, unlike PanelSlideInAnim, which leaves on the opposite
    // one.
    slideTo(resetPointY, true);
    if (scaleAnim) scaleAnim->slideOut();
}

void PanelSlideUpAnim::PlaySound() {}

}  // namespace game
