/*
 * Replaces the camera's whole culling mask with one of two preset masks; start selects B, and a
 * missing camera is only logged.
 */
#include "legs/leg_switcher.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace game {

void LegSwitcher::start() {
    SwitchLegs(true);
}

void LegSwitcher::SwitchLegs(bool val) {
    if (!cam) {
        gl::logLine(gl::concat("LegSwitcher '", sceneObject().name(), "': cam is not set"));
        return;
    }
    cam->setCullingMask(val ? FeetB_LayerMask : FeetA_LayerMask);
}

}  // namespace game
