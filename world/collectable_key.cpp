/*
 * Turns the first touch by a foot's jump collider into a saved key, then removes the object. The
 * collected flag is set before anything else, so a second touch adds nothing.
 */
#include "world/collectable_key.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "services/local_sound_player.h"
#include "services/preference_manager.h"
#include "state/constants.h"
#include "state/screens.h"
#include "world/box_breaking.h"

namespace game {

namespace {
constexpr const char* kWho = "CollectableKey";
}

void CollectableKey::onTriggerEnter(gl::Collider& other) {
    gl::SceneObject& toucher = other.sceneObject();
    if (collected_ || !toucher.compareTag(Constants::Tag_FeetTriggerJump)) return;
    collected_ = true;
    gl::logNote("KeyCollected By :" + toucher.name());
    soundPlayer->PlaySfx(0, true);
    // Saved before the HUD is refreshed, so the key counts even without a HUD.
    PreferenceManager::CollectedKeys(PreferenceManager::CollectedKeys() + 1);
    if (Hud* screen = box_breaking::hud(*this, kWho)) screen->UpdateKeys();
    sceneObject().scene().destroy(sceneObject());
}

}  // namespace game
