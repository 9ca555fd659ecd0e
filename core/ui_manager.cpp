/*
 * Raises the level-reset event, switches on the bonus end screen and tracks whether the pointer is
 * over the interface. The events and the pointer flag are static, so all instances share them.
 */
#include "core/ui_manager.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "ui/bonus_level_game_over_screen.h"

namespace game {

OnLevelEndEvent UiManager::OnLevelDone;
OnLevelResetEvent UiManager::OnLevelReset;
OnNextLevelEvent UiManager::OnNextLevel;
OnLevelFinishEvent UiManager::OnLevelFinished;
// Enters are not counted: after two PointeEnter calls, one PointerExit clears it.
bool UiManager::isPointerOverUI = false;

void UiManager::ResetLevel() {
    OnLevelReset.raise();
}

void UiManager::ShowBonusLevelGameOver() {
    if (!bonusLevelGameOverScreen) {
        gl::logLine("UiManager: no bonus level end screen is wired; nothing is shown");
        return;
    }
    bonusLevelGameOverScreen->sceneObject().setActive(true);
}

void UiManager::PointeEnter() {
    isPointerOverUI = true;
}

void UiManager::PointerExit() {
    isPointerOverUI = false;
}

}  // namespace game
