/*
 * Runs a showing as a chain of tweens, each step started by the one before: onEnable waits out the
 * delay, grow scales up, and grown picks what follows from the content's flags. Breathing is grow
 * and grown calling each other through completion callbacks. The fade runs beside this chain in
 * fixedUpdate, and the two share newColor, isReady and shouldIncrease.
 */
#include "ui/motion/scale_size_alpha.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/tween/tween_system.h"
#include "state/call_if_alive.h"
#include "state/systems.h"

namespace game {

void ScaleSizeAlpha::onEnable() {
    // The delay below counts game time, so with time stopped the panel would never begin to grow.
    if (isPausePanel) engine().time().setTimeScale(1.0f);
    isReady = false;
    if (shouldReset) transform().setLocalScale(scaleVectorDown);
    gl::Ref<ScaleSizeAlpha> self(this);
    gl::TweenSystem& tweens = systemOf<gl::TweenSystem>(*this);
    tweens.delayedCall(sceneObject(), delay, callIfAlive(*this, &ScaleSizeAlpha::grow));
    // Same delay as the grow, which sets the starting alpha; until then fixedUpdate leaves the
    // sprite alone.
    tweens.delayedCall(sceneObject(), delay, [self] {
        if (self) self->isReady = true;
    });
}

// Null means the missing target is already logged, so callers just skip their scaling.
gl::SceneObject* ScaleSizeAlpha::target(const char* action) {
    // slideOut may come (from a sliding panel) before the first grow has attached the target.
    if (isAttachedWithTarget && !targetTransform)
        targetTransform = sceneObject().getComponent<gl::RectTransform>();
    if (targetTransform) return &targetTransform->sceneObject();
    gl::logLine(gl::concat("ScaleSizeAlpha on '", sceneObject().name(), "': no targetTransform to ",
                           action));
    return nullptr;
}

void ScaleSizeAlpha::grow() {
    if (isAttachedWithTarget) targetTransform = sceneObject().getComponent<gl::RectTransform>();
    if (gl::SceneObject* scaled = target("grow")) {
        systemOf<gl::TweenSystem>(*this)
            .scaleLocal(*scaled, scaleVectorUp, timeToScale)
            .ease(tweenType)
            .realTime(playOnPause)
            .onComplete(callIfAlive(*this, &ScaleSizeAlpha::grown));
    }
    if (!shouldChangeAPlha) return;
    if (!sprite) {
        gl::logLine(
            gl::concat("ScaleSizeAlpha on '", sceneObject().name(), "': no sprite to fade"));
        return;
    }
    // Breathing comes back through grow, so the fade starts over with each breath too.
    newColor = sprite->color();
    newColor.a = shouldIncrease ? 0.0f : 1.0f;
    sprite->setColor(newColor);
}

void ScaleSizeAlpha::grown() {
    // Time stops only once the grow has ended; after that, tweens need playOnPause to keep moving.
    if (isPausePanel) engine().time().setTimeScale(0.0f);
    if (shouldRepeat)
        if (gl::SceneObject* scaled = target("breathe")) {
            systemOf<gl::TweenSystem>(*this)
                .scaleLocal(*scaled, scaleVectorDown, timeToScale)
                .realTime(playOnPause)
                .onComplete(callIfAlive(*this, &ScaleSizeAlpha::grow));
        }
    if (shouldDisable) sceneObject().setActive(false);
    if (shoulDestroy) engine().scene().destroy(sceneObject());
    if (shouldGoScaleDown) slideOut();
}

void ScaleSizeAlpha::slideOut() {
    // Turns the steps in fixedUpdate into a fade out, which does not wait for timeToStay as the
    // shrink does.
    shouldIncrease = false;
    gl::SceneObject* scaled = target("scale down");
    if (!scaled) return;
    // The stay is the shrink's own delay, so it runs on the shrink's clock: a pause panel that
    // stopped game time still leaves.
    gl::Ref<ScaleSizeAlpha> self(this);
    systemOf<gl::TweenSystem>(*this)
        .scaleLocal(*scaled, scaleVectorDown, timeToScale)
        .ease(tweenDownType)
        .delay(timeToStay)
        .realTime(playOnPause)
        .onComplete([self] {
            if (self) self->sceneObject().setActive(false);
        });
}

void ScaleSizeAlpha::fixedUpdate() {
    if (!isReady || !shouldChangeAPlha || !sprite) return;
    const float alpha = sprite->color().a;
    // The sprite's alpha decides whether to step, newColor holds the running value. Fading out
    // from 1 takes 15 steps of 0.07, since 14 only reach 0.02.
    if (shouldIncrease && alpha < kFadeInThreshold)
        newColor.a += kFadeInStep;
    else if (!shouldIncrease && alpha > 0.0f)
        newColor.a -= kFadeOutStep;
    sprite->setColor(newColor);
}

}  // namespace game
