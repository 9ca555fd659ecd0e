/*
 * Plays the pop as a chain: onEnable starts the grow, its completion calls shake, and the end of
 * the shakes calls shrink, which hides the object. Hiding cancels the object's tweens, so a
 * broken-off chain does not carry on into the next showing.
 */
#include "ui/motion/text_scale_animation.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/services/haptics.h"
#include "platform/tween/tween_system.h"
#include "services/outside_services.h"
#include "services/preference_manager.h"
#include "state/call_if_alive.h"
#include "state/systems.h"

namespace game {

void TextScaleAnimation::onEnable() {
    transform().setLocalScale(SizeDown);
    systemOf<gl::TweenSystem>(*this)
        .scaleLocal(sceneObject(), SizeUp, speed)
        .ease(tweenSizeType)
        .onComplete(callIfAlive(*this, &TextScaleAnimation::shake));
}

void TextScaleAnimation::onDisable() {
    if (auto* tweens = engine().system<gl::TweenSystem>()) tweens->cancel(sceneObject());
}

void TextScaleAnimation::shake() {
    // The pulse needs the content's flag, the player's setting and a haptics service; lacking one,
    // the shake still plays.
    if (hasHeptic && PreferenceManager::CanVibrate() == 1) {
        OutsideServices* services = outsideServices(*this);
        if (services && services->haptics) services->haptics->heavy();
    }
    systemOf<gl::TweenSystem>(*this)
        .scaleLocal(sceneObject(), SizeShake, speed)
        .ease(tweenShakeType)
        .repeat(kShakeCount)
        .onComplete(callIfAlive(*this, &TextScaleAnimation::shrink));
}

void TextScaleAnimation::shrink() {
    gl::Ref<TextScaleAnimation> self(this);
    // With speed 0.3 the whole pop lasts 0.3 + 2 x 0.3 + 0.2 + 0.1 = 1.2 seconds.
    systemOf<gl::TweenSystem>(*this)
        .scaleLocal(sceneObject(), SizeDown, speed / 3.0f)
        .ease(tweenSizeType)
        .delay(delayForScaleDown)
        .onComplete([self] {
            if (self) self->sceneObject().setActive(false);
        });
}

}  // namespace game
