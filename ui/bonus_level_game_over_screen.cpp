/*
 * Runs the screen shown after a bonus level. Enabling it writes the coin total and decides whether
 * the video button shows, and disabling it marks the game as running again. OnNextLevel picks the
 * scene to load from the level the bonus was entered from.
 */
#include "ui/bonus_level_game_over_screen.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"
#include "services/preference_manager.h"
#include "state/game_manager.h"
#include "state/game_registry.h"
#include "state/level.h"
#include "ui/screen_links.h"

#include <string>

namespace game {

namespace {

constexpr int kLastRegularLevel = 5;
constexpr int kFirstLevelBuildIndex = 1;
constexpr int kKeysGranted = 3;

}  // namespace

void BonusLevelGameOverScreen::onEnable() {
    if (NumberOfCoinsCollected)
        NumberOfCoinsCollected->setText(std::to_string(PreferenceManager::TotalCoins()));
    // Comes after the coin text, so a screen without the button still shows its coins.
    if (!RV_Button) return;
    Level* level = registryOf(*this).currentLevel();
    if (!level) {
        gl::logLine("BonusLevelGameOverScreen: no current level; the video button stays hidden");
        RV_Button->setActive(false);
        return;
    }
    // Shown only while the two counts differ: 9 of 10 crates destroyed shows the button, 10 of 10
    // hides it.
    RV_Button->setActive(level->TotalCrates != level->TotalCratesDestroyed);
}

void BonusLevelGameOverScreen::onDisable() {
    if (GameManager* gameManager = registryOf(*this).gameManager())
        gameManager->isGameRunning = true;
}

void BonusLevelGameOverScreen::OnNextLevel() {
    const int enteredFrom = PreferenceManager::currentLevelBeforeBonusLevel();
    // Entered from level 3 this gives 4; from level 5 or above it wraps to 1.
    int next = enteredFrom >= kLastRegularLevel ? kFirstLevelBuildIndex : enteredFrom + 1;
    // A build without that level (or with another scene at its index) starts the cycle again.
    if (next != kFirstLevelBuildIndex && !isLevelScene(engine(), next, next)) {
        gl::logLine(gl::concat("BonusLevelGameOverScreen: level ", next,
                               " is not in this build; back to level 1"));
        next = kFirstLevelBuildIndex;
    }
    // Level 1 gets here without the isLevelScene check, being the fallback itself.
    engine().loadScene(next);
}

void BonusLevelGameOverScreen::OnWatchRV() {
    // The reward is granted at once: no advertisement is shown by this screen.
    PreferenceManager::CollectedKeys(kKeysGranted);
    sceneObject().setActive(false);
}

}  // namespace game
