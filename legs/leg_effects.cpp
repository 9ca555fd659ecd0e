#include "legs/leg_effects.h"

#include "legs/steping_input_controller.h"
#include "platform/core/log.h"

namespace game {

void LegEffects::ShowStompEffect() {
    if (!StompParticles) {
        gl::logLine(
            gl::concat("LegEffects '", sceneObject().name(), "': StompParticles is not set"));
        return;
    }
    StompParticles->setActive(true);
    invoke("DisableStompEffect", DisableStompTime);
}

void LegEffects::DisableStompEffect() {
    if (StompParticles) StompParticles->setActive(false);
}

void LegEffects::Stomp() {
    if (!CanSendStompMessage) return;
    if (StepingInputController* controller = steppingController.get())
        controller->OnStompImpact();
    else
        gl::logLine(gl::concat("LegEffects '", sceneObject().name(),
                               "': steppingController is not set; the stomp hits nothing"));
}

}  // namespace game
