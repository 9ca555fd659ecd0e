#pragma once
// The scene's registry as the engine holds it: the one place that gives the game manager, the
// current level, the interface manager and its screens, the audio and analytics managers. The
// scene's ReferenceManager registers itself here when it is created (ReferenceManager::instance
// stays as the access point content sees); every lookup starts from it, and each answer is null
// when a link on the way is missing or destroyed. The higher folders add their own typed
// lookups on top (legs/legs_registry.h).
#include "platform/core/object.h"
#include "services/scene_services.h"

namespace game {

class EndScreen;
class GameManager;
class Hud;
class Level;
class ReferenceManager;
class UiManager;

class GameRegistry final : public SceneServices {
public:
    // The first registry created registers; a second one in the same scene stays unregistered,
    // and one of a new scene replaces the earlier scene's (the load has destroyed it by then).
    void adopt(ReferenceManager& references);

    ReferenceManager* references() const;
    GameManager* gameManager() const;
    UiManager* uiManager() const;
    Level* currentLevel() const;
    Hud* hud() const;              // the interface manager's gamePlayScreen
    EndScreen* endScreen() const;  // the interface manager's gameOverScreen
    AudioManager* audioManager() const override;
    FBManager* analytics() const override;

private:
    gl::Ref<ReferenceManager> references_;
};

// The registry of the component's engine; an empty one (every answer null) when the program
// added none.
const GameRegistry& registryOf(const gl::Component& c);
const GameRegistry& registryOf(const gl::Engine& engine);

}  // namespace game
