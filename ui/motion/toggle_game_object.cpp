/*
 * Flips the target's own active flag at each call, so two calls restore it; without a target it
 * only logs.
 */
#include "ui/motion/toggle_game_object.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace game {

void ToggleGameObject::OnToogle() {
    if (!targetObject) {
        gl::logLine(gl::concat("ToggleGameObject on '", sceneObject().name(),
                               "': no targetObject to toggle"));
        return;
    }
    targetObject->setActive(!targetObject->activeSelf());
}

}  // namespace game
