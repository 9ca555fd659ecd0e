/*
 * Carries out the chest's own part of a break, which Breakable starts once and follows with
 * removal. The deal is settled in a single pass through bank, key count and level, while the
 * popping icons are only for show and run later as delayed calls to popCoin.
 */
#include "world/bonus_chest.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/tween/tween_system.h"
#include "services/local_sound_player.h"
#include "services/preference_manager.h"
#include "state/call_if_alive.h"
#include "state/game_registry.h"
#include "state/level.h"
#include "state/systems.h"
#include "world/box_breaking.h"

#include <algorithm>

namespace game {

namespace {
constexpr std::string_view kWho = "BonusChest";
}

void BonusChest::breakOpen() {
    soundPlayer->PlaySfx(random().range(0, 2), true);

    // showBroken hides only the chest's own mesh, so the lid, a child object, is hidden
    // separately.
    if (gl::SceneObject* lid = sceneObject().child(0)) box_breaking::hideMesh(*this, kWho, *lid);
    showBroken(true);

    box_breaking::sendBoxEvent(*this, "Coin");
    soundPlayer->PlaySfx(1, true);

    // A negative deal is bad content: it neither takes coins from the bank nor from the level's
    // tally.
    const int coins = coinsToAdd >= 1 ? coinsToAdd : 0;
    if (coinsToAdd < 0)
        box_breaking::logProblem(*this, kWho, "coinsToAdd is below 0; no coins given");
    if (coins > 0) {
        box_breaking::creditCoins(*this, kWho, coins);
        // Tied to this object, so pops still due when it is removed never run.
        gl::TweenSystem& tweens = systemOf<gl::TweenSystem>(*this);
        if (coins > kMostCoinPops)
            box_breaking::logProblem(*this, kWho,
                                     gl::concat(coins, " coins; only ", kMostCoinPops, " pop out"));
        // A deal of 3 schedules three pops at independent random times, while a deal of 250
        // schedules 100.
        for (int i = 0; i < std::min(coins, kMostCoinPops); ++i)
            tweens.delayedCall(sceneObject(), random().range(0.0f, kCoinPopSpan),
                               callIfAlive(*this, &BonusChest::popCoin));
    }

    // The key is spent even when the deal is 0 or no level is registered.
    PreferenceManager::CollectedKeys(PreferenceManager::CollectedKeys() - 1);

    Level* level = registryOf(*this).currentLevel();
    if (!level)
        return box_breaking::logProblem(*this, kWho, "no current level; the chest is not counted");
    // Raised before the level is told, so a round ended by that call already includes this chest's
    // coins.
    level->TotalNumberOfCoinsCollected += coins;
    level->OnBonusCrateDestroyed();
}

void BonusChest::popCoin() {
    box_breaking::copyIcon(*this, kWho, icon);
    soundPlayer->PlaySfx(2, false);
}

}  // namespace game
