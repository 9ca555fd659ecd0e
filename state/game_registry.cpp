/*
 * Answers lookups by walking references from the adopted ReferenceManager to a manager, and from
 * there to the level or a screen. Nothing found is cached, so a call sees the links as they are at
 * that moment, and an answer can become null between two calls.
 */
#include "state/game_registry.h"

#include "services/audio_manager.h"
#include "services/fb_manager.h"
#include "state/game_manager.h"
#include "state/level.h"
#include "state/reference_manager.h"
#include "state/screens.h"
#include "state/ui_manager.h"

namespace game {

// A Ref whose object is destroyed tests false, which lets a new scene's manager take the place
// while a second one beside a living first is ignored.
void GameRegistry::adopt(ReferenceManager& references) {
    if (!references_) references_ = &references;
}

ReferenceManager* GameRegistry::references() const {
    return references_.get();
}

GameManager* GameRegistry::gameManager() const {
    ReferenceManager* r = references();
    return r ? r->gameManager.get() : nullptr;
}

UiManager* GameRegistry::uiManager() const {
    ReferenceManager* r = references();
    return r ? r->uiManager.get() : nullptr;
}

Level* GameRegistry::currentLevel() const {
    GameManager* game = gameManager();
    return game ? game->currentLevel.get() : nullptr;
}

Hud* GameRegistry::hud() const {
    UiManager* ui = uiManager();
    return ui ? ui->gamePlayScreen.get() : nullptr;
}

EndScreen* GameRegistry::endScreen() const {
    UiManager* ui = uiManager();
    return ui ? ui->gameOverScreen.get() : nullptr;
}

AudioManager* GameRegistry::audioManager() const {
    ReferenceManager* r = references();
    return r ? r->audioManager.get() : nullptr;
}

FBManager* GameRegistry::analytics() const {
    ReferenceManager* r = references();
    return r ? r->fBManager.get() : nullptr;
}

const GameRegistry& registryOf(const gl::Engine& engine) {
    // Being const, it can never adopt anything, and being static, it outlives the call that
    // returns it. Callers therefore check only the answers for null, not the registry.
    static const GameRegistry none;
    const GameRegistry* registry = engine.system<GameRegistry>();
    return registry ? *registry : none;
}

const GameRegistry& registryOf(const gl::Component& c) {
    return registryOf(c.engine());
}

}  // namespace game
