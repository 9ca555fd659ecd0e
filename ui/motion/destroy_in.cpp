#include "ui/motion/destroy_in.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace game {

void DestroyIn::start() {
    // The scene's own timed destroy: no tween of this object, so cancelling them cannot keep it.
    engine().scene().destroy(sceneObject(), timeToDestroy);
}

}  // namespace game
