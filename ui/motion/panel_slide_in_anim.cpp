/*
 * Runs a panel's horizontal passage: onEnable places it at resetPointX and schedules PlayTween,
 * and SlideOut later sends it to the opposite side and ends in OnComplete. Both slides share
 * slideTo, which moves the target, while hiding and destroying apply to this component's own
 * object.
 */
#include "ui/motion/panel_slide_in_anim.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/tween/tween_system.h"
#include "state/call_if_alive.h"
#include "state/systems.h"

namespace game {

void PanelSlideInAnim::start() {
    if (isAttachedWithTarget && !targetTransform)
        targetTransform = sceneObject().getComponent<gl::RectTransform>();
}

// Calling start again is harmless, because it fills targetTransform only while that is empty.
gl::SceneObject* PanelSlideInAnim::slidingObject(const char* action) {
    // The first showing comes before the start step; the attached target is needed already.
    start();
    if (targetTransform) return &targetTransform->sceneObject();
    gl::logLine(gl::concat("PanelSlideInAnim on '", sceneObject().name(),
                           "': no targetTransform to ", action));
    return nullptr;
}

void PanelSlideInAnim::onEnable() {
    if (shouldResetOnLaunch)
        if (gl::SceneObject* target = slidingObject("reset")) {
            gl::Vec3 p = target->transform().localPosition();
            p.x = resetPointX;
            target->transform().setLocalPosition(p);
        }
    // Tied to the own object, so the cancel in Reinitialize also drops a slide-in that is still
    // waiting.
    systemOf<gl::TweenSystem>(*this).delayedCall(sceneObject(), delayToAnimate,
                                                 callIfAlive(*this, &PanelSlideInAnim::PlayTween));
}

void PanelSlideInAnim::slideTo(float x, bool thenComplete) {
    gl::SceneObject* target = slidingObject(thenComplete ? "slide out" : "slide in");
    if (!target) return;
    gl::TweenHandle slide = systemOf<gl::TweenSystem>(*this)
                                .moveLocalAxis(*target, gl::TweenAxis::X, x, timeToAnimate)
                                .ease(tweenType)
                                .realTime(shouldPlayOnPause);
    if (thenComplete) {
        // The tween may belong to another object than this one.
        slide.onComplete(callIfAlive(*this, &PanelSlideInAnim::OnComplete));
    }
}

void PanelSlideInAnim::PlayTween() {
    slideTo(targetPointX, false);
}

void PanelSlideInAnim::SlideOut() {
    // With resetPointX at -500 the panel leaves towards +500.
    slideTo(-resetPointX, true);
}

void PanelSlideInAnim::PlaySound() {}

// Hiding wins when both flags are set; with neither, the panel stays active where the slide left
// it.
void PanelSlideInAnim::OnComplete() {
    if (shouldDisable)
        sceneObject().setActive(false);
    else if (shouldDestroy)
        engine().scene().destroy(sceneObject());
}

void PanelSlideInAnim::Reinitialize() {
    if (sceneObject().name().find("Tut_Panel") == std::string::npos) return;
    // Cancelled before hiding, so that no tween of this object goes on once it is hidden.
    systemOf<gl::TweenSystem>(*this).cancel(sceneObject());
    sceneObject().setActive(false);
}

}  // namespace game
