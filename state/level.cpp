/*
 * Keeps the score, combo and kill counts of the level being played and passes changes to the HUD.
 * start prepares the level and must run before kills are scored, since it makes maxScore usable as
 * a divisor. Kills then arrive through the OnHumanDied, OnCatapultDied and OnAlienDied calls,
 * which end in setScore, the step that holds currentScore within 0..maxScore. A bonus level also
 * deals coins to its chests after start, and its destroyed crates bring up the bonus end screen.
 * The HUD and the managers are looked up through the registry at each use, and play goes on
 * without them.
 */
#include "state/level.h"

#include "platform/core/component_types.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "services/preference_manager.h"
#include "state/game_manager.h"
#include "state/game_registry.h"
#include "state/number_text.h"
#include "state/screens.h"
#include "state/ui_manager.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// A kill's points come from content; a NaN would poison the score for the rest of the level.
bool usableScore(float score, const char* what) {
    // Infinity is refused as well as NaN: it would fill the score to maxScore with a single kill.
    if (std::isfinite(score)) return true;
    gl::logLine(gl::concat("Level: ", what, " reported a score that is not a number; ignored"));
    return false;
}

// The chest classes are not part of this build yet: the amount goes into the "coinsToAdd" field
// of the object's "BonusChest" component through the registered field description.
void setChestCoins(const gl::Ref<gl::SceneObject>& chest, int amount) {
    gl::SceneObject* object = chest.get();
    if (!object) {
        gl::logLine("Level: a bonus chest of the list is missing; its coins are not dealt");
        return;
    }
    const gl::ComponentType* type = gl::ComponentTypes::instance().find("BonusChest");
    const gl::Field* field = type ? type->field("coinsToAdd") : nullptr;
    // The kind is checked because the value is written through an int pointer; a field of another
    // type would have its memory overwritten.
    if (field && field->type.kind == gl::FieldKind::Int)
        for (const auto& component : object->components())
            if (component->typeName() == "BonusChest" && !component->destroyPending()) {
                *static_cast<int*>(field->locate(*component)) = amount;
                // Only the first live BonusChest of the object takes the amount.
                return;
            }
    // Reached when the type or its int field is not registered, or when the object has no live
    // BonusChest.
    gl::logLine(
        gl::concat("Level: \"", object->name(), "\" has no BonusChest to take ", amount, " coins"));
}

}  // namespace

// Lines are compared by their full text, so a message with a changing number in it is logged again
// for each new number.
void Level::logContentProblemOnce(const std::string& line) {
    if (std::find(contentProblemsLogged_.begin(), contentProblemsLogged_.end(), line) !=
        contentProblemsLogged_.end())
        return;
    contentProblemsLogged_.push_back(line);
    gl::logLine(line);
}

void Level::start() {
    // Starting level 1 drops the keys stored from earlier play.
    if (myLevelNumber == 1) PreferenceManager::deleteKey(PreferenceManager::Const_CollectedKeys);
    // The splash continues at the level last played; the bonus level is a detour, not a level
    // reached.
    if (!isBonusLevel && myLevelNumber >= 1) PreferenceManager::CurrentLevelState(myLevelNumber);
    if (GameManager* game = registryOf(*this).gameManager())
        game->currentLevel = this;
    else
        gl::logLine("Level: no game manager in the registry; the level is not registered");
    // Written as a negated comparison so that a NaN is caught too, which maxScore <= 0 would let
    // through.
    if (!(maxScore > 0.0f)) {
        gl::logLine(gl::concat("Level: maxScore ", maxScore, " must be above 0; 30 is used"));
        maxScore = 30.0f;
    }
    currentScore = 0.0f;
    currentMulti = 1.0f;
    if (isBonusLevel) startRoutine(distributeCoins());
}

gl::Routine Level::distributeCoins() {
    // The two lists are read a frame after start, with whatever they hold by then.
    co_await gl::NextFrame{};
    if (ChestCoins.size() < BonusChests.size())
        gl::logLine(gl::concat("Level: ", BonusChests.size(), " bonus chests but only ",
                               ChestCoins.size(), " coin amounts; the rest get 0"));
    dealChestCoins(BonusChests, ChestCoins, random(), setChestCoins);
}

// The kill is counted even when its score is refused.
void Level::OnHumanDied(float score, gl::Vec3 worldPos) {
    HumansKilled += 1;
    if (usableScore(score, "a human")) OnObjectDied(score, worldPos);
}

void Level::OnCatapultDied(float score, gl::Vec3 worldPos) {
    catapultsKilled += 1;
    if (usableScore(score, "a catapult")) OnObjectDied(score, worldPos);
}

void Level::OnObjectDied(float scoreValue, gl::Vec3 worldPos) {
    // With a multiplier of 1.5, a kill worth 2 gains 3. At 28 of 30 points the score stops at 30,
    // yet the floating text is still built from the full 3.
    const float gain = currentMulti * scoreValue;
    setScore(currentScore + gain);
    reportProgress();
    spawnScoreText("+" + generalDecimal(gain), worldPos);
}

// The score is a penalty here and the combo multiplier does not apply to it: at 2 points, a
// penalty of 5 leaves 0, not -3.
void Level::OnAlienDied(float score, gl::Vec3 worldPos) {
    aliensKilled += 1;
    if (!usableScore(score, "an alien baby")) return;
    if (Hud* hud = registryOf(*this).hud()) hud->FlashProgressBar();
    spawnScoreText("-" + generalDecimal(score), worldPos);
    setScore(currentScore - score);
    reportProgress();
}

float Level::GetTotalProgress() {
    // Clamped again before dividing, so the result stays within 0..1 even if currentScore was
    // changed without setScore.
    setScore(currentScore);
    return currentScore / maxScore;
}

void Level::OnComboUp() {
    Hud* hud = registryOf(*this).hud();
    // Called before the raise, so currentMulti still holds the old multiplier during this call;
    // OnComboChangedSprite below runs with the new one.
    if (hud) hud->ShowComboMultiplier();
    currentMulti = std::min(currentMulti + multiplierStep, maxComboMultiplier);
    if (hud) hud->OnComboChangedSprite(false);
}

void Level::OnComboReset() {
    currentMulti = 1.0f;
    if (Hud* hud = registryOf(*this).hud()) hud->OnComboChangedSprite(true);
}

void Level::OnBonusCrateDestroyed() {
    TotalCratesDestroyed += 1;
    // With rounds of 3 and 8 crates in total, for example, this goes on at the 3rd, 6th and 8th
    // crate; the second test covers a last round that is not full.
    if (TotalCratesDestroyed % kChestsPerRound != 0 && TotalCratesDestroyed != TotalCrates) return;
    // Taps stop stepping the legs at once, while the end screen still waits for its delay.
    if (GameManager* game = registryOf(*this).gameManager()) game->isGameRunning = false;
    startRoutine(showBonusEndScreenLater());
}

gl::Routine Level::showBonusEndScreenLater() {
    co_await gl::WaitSeconds{kBonusEndScreenDelay};
    // Looked up after the wait, so an interface manager that went away meanwhile is noticed.
    if (UiManager* ui = registryOf(*this).uiManager())
        ui->ShowBonusLevelGameOver();
    else
        gl::logLine("Level: no interface manager; the bonus end screen is not shown");
}

// The argument order matters: with 0.0f first in std::max, a NaN that did arrive would come out as
// 0, because comparisons with it are false.
void Level::setScore(float score) {
    // std::clamp would keep a NaN; a NaN score is refused before it gets here.
    currentScore = std::max(0.0f, std::min(score, maxScore));
}

void Level::reportProgress() {
    // The bar takes a fraction: 12 points of 30 give 0.4.
    if (Hud* hud = registryOf(*this).hud()) hud->UpdateLevelProgressBar(currentScore / maxScore);
}

void Level::spawnScoreText(const std::string& text, gl::Vec3 worldPos) {
    if (Hud* hud = registryOf(*this).hud()) hud->ShowScoreText(text, worldPos);
}

}  // namespace game
