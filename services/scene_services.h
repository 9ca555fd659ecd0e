#pragma once
// What the services ask of the scene's registry: the audio manager that the scene's sounds play
// through and the analytics manager that gameplay events go to. The registry lives above the
// services (core/game_registry.h implements this), so the services find it through the engine.
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/engine_system.h"

namespace game {

class AudioManager;
class FBManager;

class SceneServices : public gl::EngineSystem {
public:
    // Each null when the scene has no registry or the registry holds none.
    virtual AudioManager* audioManager() const = 0;
    // Every analytics sender asks this first and skips its event on null.
    virtual FBManager* analytics() const = 0;
};

// Null when the program added no registry.
inline SceneServices* sceneServices(const gl::Component& c) {
    return c.engine().system<SceneServices>();
}

}  // namespace game
