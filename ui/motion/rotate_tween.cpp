/*
 * Hands the turning to one endlessly repeating 360 degree tween, so nothing runs per frame here;
 * stopping cancels by object, which leaves the object at the angle it had reached.
 */
#include "ui/motion/rotate_tween.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/tween/tween_system.h"
#include "state/systems.h"

namespace game {

void RotateTween::start() {
    turnForever();
}

void RotateTween::turnForever() {
    systemOf<gl::TweenSystem>(*this)
        .rotateAround(sceneObject(), gl::Vec3(0.0f, 1.0f, 0.0f), 360.0f, speed)
        .repeat(-1);
}

void RotateTween::OnPlateMovementSetting(bool shouldMove) {
    if (shouldMove)
        turnForever();
    else
        systemOf<gl::TweenSystem>(*this).cancel(sceneObject());
}

}  // namespace game
