#include "world/sand_ball.h"

#include "legs/legs_registry.h"
#include "legs/player_script.h"
#include "platform/anim/animator.h"
#include "platform/content/content_library.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "services/local_sound_player.h"
#include "state/constants.h"
#include "state/game_registry.h"
#include "state/systems.h"

#include <cmath>

namespace game {

namespace {

// What a ball lands on that costs the legs health: the ground beside them or a foot.
bool hurtsTheLegs(const gl::SceneObject& object) {
    return object.compareTag(Constants::Tag_Ground) || object.compareTag(Constants::Tag_FeetKill) ||
           object.compareTag(Constants::Tag_FeetTriggerJump) ||
           object.compareTag(Constants::Tag_FeetTop);
}

}  // namespace

void SandBall::warn(const std::string& what) {
    gl::logLine(gl::concat("SandBall on '", sceneObject().name(), "': ", what));
}

void SandBall::onCreate() {
    rb = sceneObject().getComponent<gl::Rigidbody>();
    anim = sceneObject().getComponent<gl::Animator>();
    myCollider = sceneObject().getComponent<gl::SphereCollider>();
    if (!rb) warn("no Rigidbody; the ball cannot fly");
    if (!anim) warn("no Animator; the landing is not animated");
    if (!myCollider) warn("no SphereCollider; the ball cannot land");
}

void SandBall::fixedUpdate() {
    if (!rb) return;
    rb->setUseGravity(false);
    // Force = gravity x mass: the acceleration is the engine's gravity whatever the ball weighs,
    // which is what the catapult's arc is computed for.
    if (useGravity) rb->addForce(systemOf<gl::PhysicsWorld>(*this).gravity() * rb->mass());
}

void SandBall::onContactBegin(const gl::Contact& contact) {
    if (hurtsTheLegs(contact.otherObject())) {
        if (PlayerScript* player = playerOf(registryOf(*this)))
            player->OnDamage(damage);
        else
            warn("no player in the registry; the landing costs no health");
        if (anim) anim->setBool("IsDestroyed", true);
    }
    if (!hasHit) land();
}

void SandBall::land() {
    hasHit = true;
    // The thud of the landing, when the ball carries sounds of its own (clip 0).
    if (auto* sounds = sceneObject().getComponent<LocalSoundPlayer>()) sounds->PlaySfx(0, true);
    if (rb) rb->setKinematic(true);
    float delay = timeToDestroy;
    if (!(delay >= 0.0f) || !std::isfinite(delay)) {
        warn(gl::concat("timeToDestroy ", timeToDestroy, " is not a delay; removed at once"));
        delay = 0.0f;
    }
    invoke("DestroyMe", delay);
    if (destructionParticles.empty()) {
        warn("destructionParticles is not set; no effect shown");
    } else if (auto* library = engine().system<gl::ContentLibrary>()) {
        library->instantiate(destructionParticles, transform().position(), transform().rotation());
    } else {
        warn("no content library; no effect shown");
    }
    // No further contacts: the ball has done its harm.
    if (myCollider) myCollider->setEnabled(false);
}

void SandBall::DestroyMe() {
    engine().scene().destroy(sceneObject());
}

}  // namespace game
