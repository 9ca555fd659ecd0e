/*
 * Shows the stomp particles, schedules hiding them by method name, and passes the impact to the
 * stepping controller only where CanSendStompMessage is set.
 */
#include "legs/leg_effects.h"

#include "legs/steping_input_controller.h"
#include "platform/core/log.h"

namespace game {

void LegEffects::ShowStompEffect() {
    StompParticles->setActive(true);
    invoke("DisableStompEffect", DisableStompTime);
}

void LegEffects::DisableStompEffect() {
    if (StompParticles) StompParticles->setActive(false);
}

void LegEffects::Stomp() {
    if (!CanSendStompMessage) return;
    steppingController->OnStompImpact();
}

}  // namespace game
