#include "world/collectable_crate.h"

#include "core/game_manager.h"
#include "core/reference_manager.h"
#include "legs/player_script.h"
#include "legs/steping_input_controller.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/physics/contact.h"
#include "world/box_breaking.h"

namespace game {

namespace {
constexpr const char* kWho = "CollectableCrate";
}

void CollectableCrate::onContactBegin(const gl::Contact& contact) {
    touchedBy(contact);
}

void CollectableCrate::onContactStay(const gl::Contact& contact) {
    touchedBy(contact);
}

void CollectableCrate::touchedBy(const gl::Contact& contact) {
    if (isDestroyed || !box_breaking::isFootTag(contact.otherObject())) return;
    OnCreateStepped();
    isDestroyed = true;
}

void CollectableCrate::OnCreateStepped() {
    if (isDestroyed) return;
    isDestroyed = true;
    box_breaking::playClip(*this, kWho, soundPlayer, random().range(0, 2), true);

    box_breaking::hideMesh(*this, kWho, sceneObject());
    box_breaking::showPart(*this, kWho, destroyedCrate, "destroyedCrate");
    box_breaking::showPart(*this, kWho, Particles, "Particles");

    if (isHealth) {
        box_breaking::sendBoxEvent("Health");
        ReferenceManager* registry = ReferenceManager::instance.get();
        GameManager* game = registry ? registry->gameManager.get() : nullptr;
        if (game && game->playerScript)
            game->playerScript->AddHealth(healthToAdd);
        else
            box_breaking::logProblem(*this, kWho, "no player in the registry; no health given");
        if (game && game->inputController)
            game->inputController->OnHealthCollected();
        else
            box_breaking::logProblem(*this, kWho,
                                     "no legs controller in the registry; no health flash");
    } else {
        box_breaking::sendBoxEvent("Coin");
        box_breaking::playClip(*this, kWho, soundPlayer, 2, true);
        box_breaking::creditCoins(*this, kWho, 1);
    }

    box_breaking::copyIcon(*this, kWho, icon);
    box_breaking::destroyAfter(*this, kWho, timeToDestroy);
}

}  // namespace game
