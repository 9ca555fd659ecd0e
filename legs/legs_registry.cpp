/*
 * Each lookup takes two steps, from the registry to a manager and from there to a reference it
 * holds, and gives null when either is absent. The player and the stepping input come through the
 * GameManager, the other three through the ReferenceManager. Nothing is cached here, so callers
 * get the current link and must check it for null.
 */
#include "legs/legs_registry.h"

#include "legs/cam_zoom_effect.h"
#include "legs/camera_shake.h"
#include "legs/player_script.h"
#include "legs/rotation_poin_manager.h"
#include "legs/steping_input_controller.h"
#include "state/game_manager.h"
#include "state/game_registry.h"
#include "state/reference_manager.h"

namespace game {

PlayerScript* playerOf(const GameRegistry& registry) {
    GameManager* game = registry.gameManager();
    return game ? game->playerScript.get() : nullptr;
}

StepingInputController* legsInputOf(const GameRegistry& registry) {
    GameManager* game = registry.gameManager();
    return game ? game->inputController.get() : nullptr;
}

CameraShake* cameraShakeOf(const GameRegistry& registry) {
    ReferenceManager* r = registry.references();
    return r ? r->cameraShake.get() : nullptr;
}

CamZoomEffect* stompZoomOf(const GameRegistry& registry) {
    ReferenceManager* r = registry.references();
    return r ? r->CamZoomEffect.get() : nullptr;
}

RotationPoinManager* pathTurnsOf(const GameRegistry& registry) {
    ReferenceManager* r = registry.references();
    return r ? r->rpManager.get() : nullptr;
}

}  // namespace game
