/*
 * Requests the removal once and leaves the wait to the scene.
 */
#include "ui/motion/destroy.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace game {

void Destroy::start() {
    engine().scene().destroy(sceneObject(), timeToDestroy);
}

}  // namespace game
