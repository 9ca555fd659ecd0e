#include "world/trap.h"

#include "legs/feet.h"
#include "legs/legs_registry.h"
#include "legs/player_script.h"
#include "legs/steping_input_controller.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/physics/contact.h"
#include "services/local_sound_player.h"
#include "state/game_registry.h"

namespace game {

void Trap::warnOnce(const std::string& what) {
    problems_.say(*this, "Trap", what);
}

void Trap::onCreate() {
    isActive = false;
}

void Trap::update() {
    if (isActive) return;
    StepingInputController* legs = legsInputOf(registryOf(*this));
    if (!legs || !legs->leftLeg) {
        warnOnce("the left leg (leftLeg of the registry's controller) is not set; never sprung");
        return;
    }
    if (!(glm::distance(legs->leftLeg->transform().position(), transform().position()) <
          activateRange))
        return;
    trapObj->setActive(true);
    isActive = true;
    // The snap of the spikes, when the trap carries sounds of its own (clip 0).
    if (auto* sounds = sceneObject().getComponent<LocalSoundPlayer>()) sounds->PlaySfx(0, true);
}

void Trap::onContactBegin(const gl::Contact& contact) {
    // A hidden trap cannot be seen, so it must not hurt, wherever content put its collider.
    if (!isActive || !isFootPart(contact.otherObject())) return;
    const GameRegistry& registry = registryOf(*this);
    if (PlayerScript* player = playerOf(registry))
        player->OnDamage(damageAmount);
    else
        warnOnce("no player in the registry; the trap costs no health");
    StepingInputController* legs = legsInputOf(registry);
    if (!legs || !legs->leftLeg || !legs->rightLeg) {
        warnOnce("the legs are not set; no leg flashes");
        return;
    }
    const gl::Vec3 here = transform().position();
    const float left = glm::distance(legs->leftLeg->transform().position(), here);
    const float right = glm::distance(legs->rightLeg->transform().position(), here);
    legs->OnDamageTaken(right < left);  // a tie flashes the left leg
}

}  // namespace game
