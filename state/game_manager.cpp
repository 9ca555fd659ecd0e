/*
 * Opens play when the scene starts and handles the level's end in two independent steps, neither
 * of which calls the other: one stops the listeners found in the scene, the other reports the
 * result and shows the end screen.
 */
#include "state/game_manager.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/services/network_reachability.h"
#include "services/fb_manager.h"
#include "state/game_registry.h"
#include "state/level.h"
#include "state/level_over_listener.h"
#include "state/screens.h"

#include <string>
#include <vector>

namespace game {

void GameManager::start() {
    // One finger plays the game: a second touch must not start a second step.
    engine().input().setMultiTouchEnabled(false);
    isGameRunning = true;
}

bool GameManager::IsInternetWorking() {
    return gl::isNetworkReachable();
}

void GameManager::StopAllEnemies() {
    // Refs, since stopping one object may destroy another.
    std::vector<gl::Ref<gl::Component>> stoppable;
    // The cast goes sideways from the listener interface to the component that implements it,
    // because it is the component that a Ref can follow.
    for (LevelOverListener* listener : engine().scene().findComponents<LevelOverListener>())
        stoppable.emplace_back(dynamic_cast<gl::Component*>(listener));
    // A component destroyed earlier in this loop gives null, and dynamic_cast of null is null, so
    // it is passed over.
    for (const gl::Ref<gl::Component>& component : stoppable)
        if (auto* listener = dynamic_cast<LevelOverListener*>(component.get()))
            listener->OnLevelOver();
}

void GameManager::OnLevelComplete() {
    const GameRegistry& registry = registryOf(*this);
    // A missing analytics manager or level skips only the event; the end screen is still looked up
    // and opened.
    if (FBManager* analytics = registry.analytics()) {
        if (currentLevel)
            analytics->FBLevelCompleteEvent(std::to_string(currentLevel->myLevelNumber));
        else
            gl::logLine("GameManager: no current level; the level-complete event is skipped");
    }
    EndScreen* screen = registry.endScreen();
    if (!screen) {
        gl::logLine("GameManager: no game-over screen is wired; the level end shows nothing");
        return;
    }
    screen->OnGameOver();
}

}  // namespace game
