/*
 * Ends a level and holds the game's running state. Level completion goes first to analytics and
 * then to the game-over screen found through the registry, and a missing receiver on one path does
 * not hold up the other. Telling the humans that the level is over is a separate call.
 */
#include "core/game_manager.h"

#include "core/level.h"
#include "core/reference_manager.h"
#include "core/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/services/network_reachability.h"
#include "services/fb_manager.h"
#include "ui/game_over_screen.h"
#include "world/human_script.h"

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
    // Refs, since stopping one human may destroy another.
    std::vector<gl::Ref<HumanScript>> humans;
    for (HumanScript* human : engine().scene().findComponents<HumanScript>())
        humans.emplace_back(human);
    // A ref emptied by an earlier OnLevelOver in this loop tests false and is skipped.
    for (const gl::Ref<HumanScript>& human : humans)
        if (human) human->OnLevelOver();
}

void GameManager::OnLevelComplete() {
    if (FBManager* analytics = registeredAnalytics()) {
        if (currentLevel)
            analytics->FBLevelCompleteEvent(std::to_string(currentLevel->myLevelNumber));
        else
            gl::logLine("GameManager: no current level; the level-complete event is skipped");
    }
    // Any link of this chain may be empty; null is carried down to the single check below.
    ReferenceManager* registry = ReferenceManager::instance.get();
    UiManager* ui = registry ? registry->uiManager.get() : nullptr;
    GameOverScreen* screen = ui ? ui->gameOverScreen.get() : nullptr;
    if (!screen) {
        gl::logLine("GameManager: no game-over screen is wired; the level end shows nothing");
        return;
    }
    screen->OnGameOver();
}

}  // namespace game
