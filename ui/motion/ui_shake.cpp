/*
 * Snaps to scaleDown before starting the tween, so each call grows from the same scale, whatever
 * scale the object had.
 */
#include "ui/motion/ui_shake.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/tween/tween_system.h"
#include "state/systems.h"

namespace game {

void UIShake::ShakeIt() {
    transform().setLocalScale(scaleDown);
    systemOf<gl::TweenSystem>(*this)
        .scaleLocal(sceneObject(), scaleUp, timeToShate)
        .ease(easeType)
        .repeat(repeateCount);
}

}  // namespace game
