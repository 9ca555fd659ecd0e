/*
 * Works the cue out afresh every frame from the setting, the game manager and the selected leg, so
 * it keeps no state that could fall out of step.
 */
#include "ui/next_leg_cue.h"

#include "legs/steping_input_controller.h"
#include "platform/core/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "services/preference_manager.h"
#include "state/game_manager.h"
#include "state/game_registry.h"

namespace game {

void NextLegCue::update() {
    if (!shape) return;
    GameManager* game = registryOf(*this).gameManager();
    // A missing manager or controller counts as not playing and hides the shape.
    StepingInputController* legs = game ? game->inputController.get() : nullptr;
    const bool shows = PreferenceManager::LegShapeCue() == 1 && legs && game->isGameRunning;
    shape->setEnabled(shows);
    if (!shows) return;
    const bool right = legs->isRightLegSelected;
    shape->setText(right ? kRightShape : kLeftShape);
    if (auto* rect = shape->sceneObject().getComponent<gl::RectTransform>()) {
        const gl::Vec2 at = rect->anchoredPosition();
        // Only x changes, to 200 or -200 by default; the content's height is kept.
        rect->setAnchoredPosition({right ? sideOffset : -sideOffset, at.y});
    }
}

}  // namespace game
