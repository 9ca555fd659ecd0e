#include "state/reference_manager.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "services/preference_manager.h"
#include "state/game_registry.h"
#include "state/reference_linker.h"

namespace game {

gl::Ref<ReferenceManager> ReferenceManager::instance;

void ReferenceManager::onCreate() {
    PreferenceManager::attach(engine());
    // A second registry in the same scene stays unregistered; one of a new scene replaces the
    // earlier scene's, which the load has destroyed by now.
    if (!instance) instance = this;
    if (auto* registry = engine().system<GameRegistry>()) registry->adopt(*this);
}

void ReferenceManager::start() {
    gl::SceneObject* linkerObject = engine().scene().find(kLinkerObjectName);
    if (!linkerObject) return;  // keep what content wired
    ReferenceLinker* linker = linkerObject->getComponent<ReferenceLinker>();
    if (!linker) {
        gl::logLine(
            gl::concat("ReferenceManager: the object \"", kLinkerObjectName,
                       "\" has no ReferenceLinker; the scene's own analytics manager is kept"));
        return;
    }
    fBManager = linker->fBManager;
}

}  // namespace game
