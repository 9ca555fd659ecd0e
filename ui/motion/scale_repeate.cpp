#include "ui/motion/scale_repeate.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/tween/tween_system.h"
#include "state/call_if_alive.h"
#include "state/systems.h"

namespace game {

// The start delay is tied to own object, so hiding it (which cancels the object's tweens)
// also drops a grow that has not begun: a quick hide and show never runs two breathes at once.
void ScaleRepeate::onEnable() {
    systemOf<gl::TweenSystem>(*this).delayedCall(sceneObject(), delay,
                                                 callIfAlive(*this, &ScaleRepeate::grow));
}

void ScaleRepeate::onDisable() {
    if (auto* tweens = engine().system<gl::TweenSystem>()) tweens->cancel(sceneObject());
}

void ScaleRepeate::grow() {
    systemOf<gl::TweenSystem>(*this)
        .scaleLocal(sceneObject(), scaleVectorUp, timeToScale)
        .ease(tweenType)
        .onComplete(callIfAlive(*this, &ScaleRepeate::grown));
}

void ScaleRepeate::grown() {
    if (shouldRepeat) {
        systemOf<gl::TweenSystem>(*this)
            .scaleLocal(sceneObject(), scaleVectorDown, timeToScale)
            .ease(tweenType)
            .onComplete(callIfAlive(*this, &ScaleRepeate::grow));
    }
    if (shouldDisable) sceneObject().setActive(false);
}

}  // namespace game
