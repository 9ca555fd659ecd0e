/*
 * Reads the current scale before overwriting it with resetVector, since that reading is where the
 * tween must end; speedMin and speedMax bound its duration.
 */
#include "ui/motion/size_tween.h"

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/tween/tween_system.h"
#include "state/systems.h"

namespace game {

void SizeTween::onEnable() {
    myScale = transform().localScale();
    transform().setLocalScale(resetVector);
    systemOf<gl::TweenSystem>(*this)
        .scaleLocal(sceneObject(), myScale, random().range(speedMin, speedMax))
        .ease(tweenType);
}

}  // namespace game
