#include "ui/screen_links.h"

#include "core/game_manager.h"
#include "core/level.h"
#include "core/reference_manager.h"
#include "core/ui_manager.h"
#include "ui/game_play_screen.h"

namespace game {

GameManager* currentGameManager() {
    ReferenceManager* registry = ReferenceManager::instance.get();
    return registry ? registry->gameManager.get() : nullptr;
}

UiManager* currentUiManager() {
    ReferenceManager* registry = ReferenceManager::instance.get();
    return registry ? registry->uiManager.get() : nullptr;
}

Level* currentLevel() {
    GameManager* gameManager = currentGameManager();
    return gameManager ? gameManager->currentLevel.get() : nullptr;
}

GamePlayScreen* currentHud() {
    UiManager* ui = currentUiManager();
    return ui ? ui->gamePlayScreen.get() : nullptr;
}

}  // namespace game
