/*
 * Holds the storage of the static level-flow events and the small handlers that content binds to
 * controls.
 */
#include "state/ui_manager.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace game {

OnLevelEndEvent UiManager::OnLevelDone;
OnLevelResetEvent UiManager::OnLevelReset;
OnNextLevelEvent UiManager::OnNextLevel;
OnLevelFinishEvent UiManager::OnLevelFinished;
bool UiManager::isPointerOverUI = false;

void UiManager::ResetLevel() {
    OnLevelReset.raise();
}

void UiManager::ShowBonusLevelGameOver() {
    // The screen's class is only declared here, so it is handled as a plain component, which is
    // enough to reach its object.
    gl::Component* screen = gl::componentOf(bonusLevelGameOverScreen);
    if (!screen) {
        gl::logLine("UiManager: no bonus level end screen is wired; nothing is shown");
        return;
    }
    screen->sceneObject().setActive(true);
}

void UiManager::PointeEnter() {
    isPointerOverUI = true;
}

void UiManager::PointerExit() {
    isPointerOverUI = false;
}

}  // namespace game
