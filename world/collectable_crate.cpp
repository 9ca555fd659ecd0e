/*
 * Breaks a crate and hands out its content, with isHealth choosing between healing through the
 * player and a coin through the bank. Sound and broken model come first, and both branches end in
 * the same icon copy.
 */
#include "world/collectable_crate.h"

#include "legs/legs_registry.h"
#include "legs/player_script.h"
#include "legs/steping_input_controller.h"
#include "platform/core/random.h"
#include "services/local_sound_player.h"
#include "state/game_registry.h"
#include "world/box_breaking.h"

namespace game {

void CollectableCrate::breakOpen() {
    soundPlayer->PlaySfx(random().range(0, 2), true);
    showBroken(false);

    if (isHealth) {
        box_breaking::sendBoxEvent(*this, "Health");
        const GameRegistry& registry = registryOf(*this);
        // Player and legs controller are looked up separately, so a missing one does not hold back
        // what the other does.
        if (PlayerScript* player = playerOf(registry))
            player->AddHealth(healthToAdd);
        else
            box_breaking::logProblem(*this, who(), "no player in the registry; no health given");
        if (StepingInputController* legs = legsInputOf(registry))
            legs->OnHealthCollected();
        else
            box_breaking::logProblem(*this, who(),
                                     "no legs controller in the registry; no health flash");
    } else {
        box_breaking::sendBoxEvent(*this, "Coin");
        soundPlayer->PlaySfx(2, true);
        box_breaking::creditCoins(*this, who(), 1);
    }

    box_breaking::copyIcon(*this, who(), icon);
}

}  // namespace game
