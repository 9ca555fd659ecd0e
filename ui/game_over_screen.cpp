#include "ui/game_over_screen.h"

#include "ui/next_level_panel.h"

#include "legs/player_script.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"
#include "services/fb_manager.h"
#include "services/preference_manager.h"
#include "state/game_manager.h"
#include "state/game_registry.h"
#include "state/level.h"
#include "state/reference_manager.h"
#include "state/ui_manager.h"
#include "ui/game_play_screen.h"
#include "ui/screen_links.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

constexpr int kKeysForBonus = 3;
constexpr int kLastRegularLevel = 5;
constexpr const char* kBonusScene = "Level_ChestSmash";

void showFirst(const std::vector<gl::Ref<gl::SceneObject>>& objects, int count, const char* what) {
    for (int i = 0; i < count; ++i) {
        if (i < int(objects.size()) && objects[size_t(i)])
            objects[size_t(i)]->setActive(true);
        else
            gl::logLine(gl::concat("GameOverScreen: ", what, " ", i, " is missing"));
    }
}

}  // namespace

int GameOverScreen::StarsFor(float progress) {
    // The bands meet at their edges: 0.4 already rates two stars and 0.6 three, so no progress
    // falls between them and earns nothing.
    if (progress < 0.4f) return 1;
    if (progress < 0.6f) return 2;
    return 3;
}

void GameOverScreen::OnGameOver() {
    GameManager* gameManager = registryOf(*this).gameManager();
    if (gameManager) gameManager->isGameRunning = false;
    if (GamePlayScreen* hud = gamePlayScreenOf(registryOf(*this)))
        hud->sceneObject().setActive(false);
    sceneObject().setActive(true);  // the enable step fills the screen now
    if (!gameManager || !gameManager->playerScript) {
        gl::logLine("GameOverScreen: the player is missing; the next button keeps its state");
        return;
    }
    // Health gone is a loss, even when the legs had reached the end before it ran out.
    const bool lost = gameManager->playerScript->currentHealth <= 0.0f;
    if (lost && NextButton) NextButton->setActive(false);
    if (!lost && gameManager->currentLevel) rememberWin(*gameManager->currentLevel);
}

void GameOverScreen::rememberWin(const Level& level) {
    // A won level is behind the player: the next launch continues at the one after it, even if
    // the game is closed on this screen.
    if (level.isBonusLevel || level.myLevelNumber < 1) return;
    const int next = level.myLevelNumber < kLastRegularLevel ? level.myLevelNumber + 1 : 1;
    PreferenceManager::CurrentLevelState(next);
}

void GameOverScreen::onEnable() {
    if (GameOverText) GameOverText->setText(kOneStarLine);
    Level* level = registryOf(*this).currentLevel();
    if (level) {
        showRating();
        if (humansKilled) humansKilled->setText(std::to_string(level->HumansKilled));
        if (babiesKilled) babiesKilled->setText(std::to_string(level->aliensKilled));
        showScores(*level);
    } else {
        gl::logLine("GameOverScreen: no current level; the rating and kill counts are not shown");
    }
    if (coinsEarned) coinsEarned->setText(std::to_string(PreferenceManager::TotalCoins()));
    const int keys = PreferenceManager::CollectedKeys();
    showFirst(Keys, std::clamp(keys, 0, kKeysForBonus), "key icon");
    if (keys >= kKeysForBonus && Chest) Chest->setActive(true);
}

void GameOverScreen::showRating() {
    const int starCount = StarsFor(registryOf(*this).currentLevel()->GetTotalProgress());
    showFirst(stars, starCount, "star");
    if (!GameOverText) return;
    if (starCount == 2) GameOverText->setText(kTwoStarLine);
    if (starCount == 3) GameOverText->setText(kThreeStarLine);
}

void GameOverScreen::showScores(const Level& level) {
    // The rating above has clamped the score to the level's range.
    const float score = level.currentScore;
    float best = PreferenceManager::BestScore(level.myLevelNumber);
    if (score > best) {
        PreferenceManager::BestScore(level.myLevelNumber, score);
        best = PreferenceManager::BestScore(level.myLevelNumber);  // as kept, to the hundredth
    }
    if (scoreText) scoreText->setText(kScoreLabel + gl::formatGeneral(score));
    if (bestScoreText) bestScoreText->setText(kBestScoreLabel + gl::formatGeneral(best));
}

void GameOverScreen::OnReplay() {
    const int buildIndex = engine().activeSceneIndex();
    if (FBManager* analytics = registryOf(*this).analytics())
        analytics->FBLevelReplayEvent(std::to_string(buildIndex));
    engine().loadScene(buildIndex);
}

void GameOverScreen::OnNextLevel() {
    UiManager* ui = registryOf(*this).uiManager();
    if (!ui || !ui->NextLevelScreen) {
        goOnWithoutPanel();
        return;
    }
    ui->NextLevelScreen->sceneObject().setActive(true);
    sceneObject().setActive(false);
}

void GameOverScreen::goOnWithoutPanel() {
    // A scene without the level-complete panel would end here after a win; take the way on that
    // the panel's own button takes, so the player is never stuck.
    gl::logLine("GameOverScreen: no level-complete panel; going on to the next level directly");
    Level* level = registryOf(*this).currentLevel();
    const int levelNumber = level ? level->myLevelNumber : engine().activeSceneIndex();
    if (PreferenceManager::CollectedKeys() >= kKeysForBonus) {
        PreferenceManager::currentLevelBeforeBonusLevel(levelNumber);
        engine().loadScene(std::string_view(kBonusScene));
    } else if (levelNumber < kLastRegularLevel) {
        engine().loadScene(engine().activeSceneIndex() + 1);
    } else {
        engine().loadScene(1);
    }
}

void GameOverScreen::OnNext(std::string sceneName) {
    engine().loadScene(std::string_view(sceneName));
}

}  // namespace game
