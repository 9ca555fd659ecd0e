#include "state/reference_linker.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "services/preference_manager.h"

namespace game {

void ReferenceLinker::onCreate() {
    PreferenceManager::attach(engine());
    gl::SceneObject& object = sceneObject();
    // A scene that carries its own linker (so it can be played on its own) is loaded again on
    // every replay; the linker an earlier scene left is the one that lives on, or each replay
    // would add one more persistent copy.
    for (ReferenceLinker* other : object.scene().findComponents<ReferenceLinker>()) {
        if (other != this && other->sceneObject().persistent()) {
            object.scene().destroy(object);
            return;
        }
    }
    if (object.parent() != nullptr) {
        // Only a root survives a load; a child would take the analytics manager down with it.
        gl::logLine(gl::concat("ReferenceLinker on \"", object.name(),
                               "\" is not on a root object and will not survive scene loads"));
        return;
    }
    object.setPersistent(true);
}

}  // namespace game
