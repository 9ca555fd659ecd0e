/*
 * Keeps one record per scene load and fills in its figures later. sceneLoaded notes the clock and
 * the coin bank; readLevel subtracts them from the present values, called by sceneUnloading for
 * the scene about to go or by visited for the one still loaded. Only the last record is ever
 * refreshed, so earlier ones stay as they were.
 */
#include "app/scene_log.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

#ifdef GIANTLEGS_HAS_GAME
#include "legs/player_script.h"
#include "services/preference_manager.h"
#include "state/level.h"
#include "ui/game_over_screen.h"
#endif

namespace gl::app {

namespace {

int coinBank() {
#ifdef GIANTLEGS_HAS_GAME
    return game::PreferenceManager::TotalCoins();
#else
    return 0;
#endif
}

}  // namespace

// It overwrites and never adds, so it can run repeatedly on one record. Loaded at 12 s and read at
// 45 s gives 33 seconds; a bank going from 100 to 130 gives 30 coins, and one that shrank gives a
// negative count.
void SceneLog::readLevel(VisitedScene& scene) {
    scene.seconds = engine_.time().time() - scene.loadedAt;
    scene.coinsCollected = coinBank() - scene.coinsAtLoad;
#ifdef GIANTLEGS_HAS_GAME
    const auto levels = engine_.scene().findComponents<game::Level>();
    if (levels.empty()) return;
    game::Level& level = *levels.front();
    scene.hasLevel = true;
    scene.keys = game::PreferenceManager::CollectedKeys();
    const auto players = engine_.scene().findComponents<game::PlayerScript>();
    // Reaching the end point does not count as a win without health left, and a scene with no
    // player is not won.
    scene.won = !players.empty() && players.front()->reachedEndPoint &&
                players.front()->currentHealth > 0.0f;
    scene.bonusLevel = level.isBonusLevel;
    scene.score = level.currentScore;
    scene.kills = level.HumansKilled;
    // The test on maxScore prevents a division by zero and gives 0 stars instead. A score of 150
    // out of 100 is 1.5, clamped to 1 before the stars are worked out.
    scene.stars = level.maxScore > 0.0f ? game::GameOverScreen::StarsFor(std::clamp(
                                              level.currentScore / level.maxScore, 0.0f, 1.0f))
                                        : 0;
#endif
}

void SceneLog::sceneUnloading() {
    if (!visited_.empty()) readLevel(visited_.back());
}

void SceneLog::sceneLoaded() {
    ++loads_;
    VisitedScene scene;
    scene.name = engine_.activeSceneName();
    scene.buildIndex = engine_.activeSceneIndex();
    scene.loadedAt = engine_.time().time();
    scene.coinsAtLoad = coinBank();
    visited_.push_back(std::move(scene));
}

std::vector<VisitedScene> SceneLog::visited() {
    if (!visited_.empty()) readLevel(visited_.back());
    return visited_;
}

nlohmann::json SceneLog::toJson() {
    nlohmann::json list = nlohmann::json::array();
    for (const VisitedScene& s : visited()) {
        nlohmann::json entry = {{"name", s.name}, {"buildIndex", s.buildIndex}};
        if (s.hasLevel) {
            entry["level"] = {{"bonus", s.bonusLevel},
                              {"score", s.score},
                              {"stars", s.stars},
                              {"kills", s.kills},
                              {"coinsCollected", s.coinsCollected},
                              {"seconds", s.seconds},
                              {"won", s.won},
                              {"keys", s.keys}};
        }
        list.push_back(std::move(entry));
    }
    return list;
}

}  // namespace gl::app
