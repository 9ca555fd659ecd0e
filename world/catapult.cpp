#include "world/catapult.h"

#include "legs/legs_registry.h"
#include "legs/steping_input_controller.h"
#include "platform/anim/animator.h"
#include "platform/content/content_library.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/physics/contact.h"
#include "platform/physics/rigidbody.h"
#include "services/local_sound_player.h"
#include "state/constants.h"
#include "state/game_registry.h"
#include "state/level.h"
#include "world/leap_arc.h"

#include <cmath>

namespace game {

namespace {

constexpr float kThrowAngle = 50.0f;   // degrees above the horizontal
constexpr float kLookInterval = 1.0f;  // s between two looks for a leg
constexpr double kNoDelay = 0.0;

// A delay content gave, as seconds the game can wait: bad values count as none.
bool isDelay(float seconds) {
    return std::isfinite(seconds) && seconds >= 0.0f;
}

}  // namespace

void Catapult::warnOnce(const std::string& what) {
    problems_.say(*this, "Catapult", what);
}

float Catapult::cooldownSeconds() {
    const float seconds = fireCooldown > 0.0f ? fireCooldown : durationBetweenloadAndFire;
    if (isDelay(seconds)) return seconds;
    warnOnce(gl::concat("cool-down ", seconds, " s is not a delay; none is kept"));
    return 0.0f;
}

void Catapult::update() {
    const float dt = time().deltaTime();
    if (!target && !isCoolingDown && !isDead) {
        targetCheckTime -= dt;
        if (targetCheckTime < 0.0f) {
            lookForLeg();
            targetCheckTime = kLookInterval;
        }
    } else if (!isDead && target) {
        transform().lookAt(target->transform().position());
    }

    if (isCoolingDown) {
        cdTimer += dt;
        if (cdTimer > cooldownSeconds()) {
            cdTimer = 0.0f;
            isCoolingDown = false;
        }
    }
}

void Catapult::lookForLeg() {
    StepingInputController* legs = legsInputOf(registryOf(*this));
    if (!legs || !legs->leftLeg || !legs->rightLeg) {
        warnOnce(
            "the legs (leftLeg and rightLeg of the registry's controller) are not set; "
            "nothing to aim at");
        return;
    }
    const gl::Vec3 here = transform().position();
    const float left = glm::distance(legs->leftLeg->transform().position(), here);
    const float right = glm::distance(legs->rightLeg->transform().position(), here);
    if (!(std::fmin(left, right) < detectRange)) return;
    target = left < right ? legs->leftLeg : legs->rightLeg;
    StartFire();
}

void Catapult::StartFire() {
    anim->setTrigger("Fire");
    double windUp = durationBetweenloadAndFire;
    if (!isDelay(durationBetweenloadAndFire)) {
        warnOnce(gl::concat("durationBetweenloadAndFire ", durationBetweenloadAndFire,
                            " s is not a delay; the ball is thrown at once"));
        windUp = kNoDelay;
    }
    invoke("SpawnBallAndFire", windUp);
}

void Catapult::SpawnBallAndFire() {
    // The throw ends the wind-up whatever happens to the ball, so the catapult goes on to its
    // cool-down and looks again later.
    const gl::Ref<gl::SceneObject> aim = target;
    target = nullptr;
    isCoolingDown = true;
    if (!aim) {
        warnOnce("the leg aimed at is gone; no ball is thrown");
        return;
    }
    auto* library = engine().system<gl::ContentLibrary>();
    if (!library) {
        warnOnce("no content library to copy '" + ballToFire.name + "' from; no ball is thrown");
        return;
    }
    // A root copy keeps the template's own rotation; then it moves to the spawn point.
    gl::SceneObject* ball = library->instantiate(ballToFire, nullptr);
    if (!ball) {
        warnOnce("the ball '" + ballToFire.name + "' could not be copied; no ball is thrown");
        return;
    }
    ball->transform().setPosition(ballSpawnPos->transform().position());
    // The creak and whoosh of the throw, when the catapult carries sounds of its own (clip 0).
    if (auto* sounds = sceneObject().getComponent<LocalSoundPlayer>()) sounds->PlaySfx(0, true);
    arcTool->Leap(aim->transform().position(), kThrowAngle,
                  gl::Ref<gl::Rigidbody>(ball->getComponent<gl::Rigidbody>()));
}

void Catapult::onContactBegin(const gl::Contact& contact) {
    gl::SceneObject& other = contact.otherObject();
    gl::logNote("Object hit: " + other.name());
    // A wreck stays in the scene and is often stepped on again; it counts only once.
    if (isDead || !other.compareTag(Constants::Tag_FeetKill)) return;
    wreck();
}

void Catapult::wreck() {
    alivePrefab->setActive(false);
    deadPrefab->setActive(true);
    myRb->setKinematic(true);
    isDead = true;
    cancelInvoke();  // a throw still winding up never comes
    if (Level* level = registryOf(*this).currentLevel())
        level->OnCatapultDied(baseScoreOnKill, transform().position());
    else
        warnOnce("no current level; the wreck scores nothing");
}

}  // namespace game
