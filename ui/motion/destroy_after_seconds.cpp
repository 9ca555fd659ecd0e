/*
 * Validates the delay, then leaves the wait to a named invoke when hiding or to the scene when
 * destroying.
 */
#include "ui/motion/destroy_after_seconds.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

#include <cmath>

namespace game {

void DestroyAfterSeconds::onEnable() {
    if (!forceActivation) Trigger();
}

void DestroyAfterSeconds::Trigger() {
    // Drops a hide still pending from an earlier Trigger, which would otherwise end the new
    // countdown early.
    cancelInvoke();
    double seconds = delay;
    // NaN, infinite and negative delays all end up as 0.
    if (!std::isfinite(seconds) || seconds < 0.0) {
        gl::logLine(gl::concat("DestroyAfterSeconds on '", sceneObject().name(), "': delay ",
                               gl::formatGeneral(delay), " is not a number of seconds; using 0"));
        seconds = 0.0;
    }
    if (disableOnly)
        invoke("Disable", seconds);
    else
        engine().scene().destroy(sceneObject(), seconds);
}

void DestroyAfterSeconds::Disable() {
    sceneObject().setActive(false);
}

}  // namespace game
