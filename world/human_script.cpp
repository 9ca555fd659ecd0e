/*
 * Runs one human that walks the navigation mesh to the nearer leg, leaps onto a foot and stabs
 * until it is thrown off or killed. Separate flags, which can overlap, decide what each frame and
 * contact may do. While it walks, a timer steers the agent; touching a foot's jump collider either
 * kills it or switches the agent off and starts a leap. From there contacts carry it on: the top
 * of a foot turns the leap into an attack, and the ground gives it back to the agent. The agent
 * must be off before a leap, and collider pairs ignored on the way are made solid again on
 * landing.
 */
#include "world/human_script.h"

#include "legs/feet.h"
#include "legs/player_script.h"
#include "legs/steping_input_controller.h"
#include "platform/anim/animator.h"
#include "platform/content/content_library.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "services/fb_manager.h"
#include "services/local_sound_player.h"
#include "state/constants.h"
#include "state/game_manager.h"
#include "state/game_registry.h"
#include "state/level.h"
#include "state/systems.h"
#include "world/leap_arc.h"
#include "world/sink_away.h"
#include "world/step_colours.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace game {

namespace {

constexpr float kLeapOnAngle = 70.0f;   // degrees: steep, onto the foot
constexpr float kLeapOffAngle = 30.0f;  // degrees: flat, off a foot or away from a stomp
constexpr double kStunSeconds = 5.0;
constexpr double kFirstTargetDelay = 0.2;  // s after creation

constexpr int kClipDeath = 0;
// An argument of PlayRandomedSfx, not a clip number: that it equals kClipDeath does not tie the
// two together.
constexpr int kGroupDeath = 0;
constexpr int kClipStab = 1;
constexpr int kClipCreated = 2;
constexpr bool kRandomPitch = true;  // every sound of a human varies its pitch

// Equal within a relative millionth, or both within a few of the smallest floats of zero.
bool approximately(float a, float b) {
    // The tolerance grows with the values: at coordinate 100 it is 0.0001, at 1 it is 0.000001.
    // The second term keeps it above zero when both values are 0, where the strict comparison
    // would otherwise fail.
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) < std::max(0.000001f * scale, 8.0f * std::numeric_limits<float>::min());
}

}  // namespace

void HumanScript::warnOnce(const std::string& what) {
    problems_.say(*this, "HumanScript", what);
}

// Looks the manager up afresh at each call and returns null in two cases, each with its own
// message, so callers must check the result.
GameManager* HumanScript::gameManager() {
    const GameRegistry& registry = registryOf(*this);
    if (!registry.references()) {
        warnOnce("no ReferenceManager in the scene; the legs cannot be reached");
        return nullptr;
    }
    GameManager* manager = registry.gameManager();
    if (!manager) warnOnce("the ReferenceManager has no gameManager; the legs cannot be reached");
    return manager;
}

// leapTool is used unchecked, so content must have set it before any leap or knockback.
void HumanScript::leap(const gl::Vec3& target, float angleDegrees) {
    leapTool->Leap(target, angleDegrees);
}

// With a position the copy stands in the world, unrotated, and `parent` is ignored; without one it
// is created under `parent`. An empty reference counts as "no effect wanted" and is skipped
// without a log line.
void HumanScript::copyTemplate(const gl::TemplateRef& ref, const gl::Vec3* position,
                               gl::SceneObject* parent) {
    if (ref.empty()) return;
    auto* library = engine().system<gl::ContentLibrary>();
    if (!library) {
        warnOnce("no content library to copy '" + ref.name + "' from");
        return;
    }
    if (position)
        library->instantiate(ref, *position, gl::Quat(1, 0, 0, 0));
    else
        library->instantiate(ref, parent);
}

void HumanScript::onCreate() {
    agent = sceneObject().getComponent<gl::NavMeshAgent>();
    anim = sceneObject().getComponent<gl::Animator>();
    // Takes the value from before the interval is drawn below, so humans do not all re-target at
    // the same moment. From 1.0 with 0.8 drawn, the first walking frame re-targets; with 1.2
    // drawn, it takes 0.2 s of walking.
    timer = targetCheckTime;

    if (agent)
        agent->setSpeed(
            random().range(moveSpeedAverage - moveSpeedRange, moveSpeedAverage + moveSpeedRange));
    else
        warnOnce("no navigation agent; the human cannot walk");
    // Uniform around the average: an average of 1 and a range of 0.25 give 0.75 to 1.25 s. It is
    // drawn once and kept as this human's interval.
    targetCheckTime =
        random().range(checkTimeAverage - checkTimeRange, checkTimeAverage + checkTimeRange);

    if (!weapons.empty()) {
        // The upper bound is exclusive, so the draw is a valid index; the check for an empty list
        // must stay in front of it. An unset entry leaves the human without a shown weapon.
        const int shown = random().range(0, int(weapons.size()));
        if (gl::SceneObject* weapon = weapons[size_t(shown)].get()) weapon->setActive(true);
    }

    invoke("SetTarget", kFirstTargetDelay);

    const GameManager* manager = gameManager();
    Level* level = manager ? manager->currentLevel.get() : nullptr;
    if (level && !level->isBonusLevel) {
        // The lists come with the humans' template: one line for the level, not one per human.
        const auto colour = [&](const std::vector<gl::Color>& list, const char* what,
                                std::initializer_list<gl::ParticleSystem*> systems) {
            if (!colourForLevel(list, level->myLevelNumber, systems))
                level->logContentProblemOnce(
                    gl::concat("HumanScript: no ", what, " colour for level ", level->myLevelNumber,
                               " (", list.size(), " listed); the humans' particles keep theirs"));
        };
        colour(footStepsColorForLevels, "step", {psleft.get(), psRight.get()});
        colour(footStepsDustColorForLevels, "dust", {psleftDust.get(), psRightDust.get()});
    }

    // Draws 0 to 99 and passes on 0, 1, 2 and 3, so about 4 humans in 100 make a sound when
    // created.
    if (random().range(0, 100) <= 3 && soundPlayer)
        soundPlayer->PlaySfx(kClipCreated, kRandomPitch);
}

void HumanScript::update() {
    // The timer stands still in these states, so after a landing or a stun the human goes on
    // counting from where it stopped.
    if (isStunned || !isWalking || isAttacking || isLeaping) return;
    timer += time().deltaTime();
    // Re-targeting every frame would ask the navigation for a new path each frame for every
    // human; the legs only move in steps, so each human re-targets at its own drawn interval.
    if (timer < targetCheckTime) return;
    // The timer is reset only when a target was really asked for. With the agent off it stays
    // expired, and the first frame with the agent back on re-targets at once.
    if (!isDead && agent && agent->enabled()) {
        SetTarget();
        timer = 0.0f;
    }
}

// Sends the agent to a point destOffset along world x from a leg, not to the leg itself, and
// compares the distances to those points. With legs at x 0 (left) and 6 (right), an offset of 3
// and the human at 5, the points are 3 and 9: the left one wins at distance 2 against 4, although
// the right leg is closer. A tie goes to the right.
void HumanScript::SetTarget() {
    GameManager* manager = gameManager();
    StepingInputController* legs = manager ? manager->inputController.get() : nullptr;
    if (!legs || !legs->leftLeg || !legs->rightLeg) {
        warnOnce("the legs (inputController with leftLeg and rightLeg) are not set; no target");
        return;
    }
    const gl::Vec3 offset(destOffset, 0.0f, 0.0f);
    const gl::Vec3 leftPoint = legs->leftLeg->transform().position() + offset;
    const gl::Vec3 rightPoint = legs->rightLeg->transform().position() + offset;
    if (!agent || !agent->enabled()) return;

    const gl::Vec3 here = transform().position();
    gl::Vec3 goal;
    if (glm::distance(leftPoint, here) < glm::distance(rightPoint, here)) {
        isAttackingRight = false;
        goal = leftPoint;
    } else {
        isAttackingRight = true;
        goal = rightPoint;
    }
    if (IsAgentOnNavMesh(gl::Ref<gl::SceneObject>(agent->sceneObject())) &&
        sceneObject().activeInHierarchy())
        agent->setDestination(goal);
}

bool HumanScript::IsAgentOnNavMesh(gl::Ref<gl::SceneObject> agentObject) {
    if (!agentObject) return false;
    auto* navigation = engine().system<gl::NavigationSystem>();
    if (!navigation) {
        warnOnce("no navigation system; the human is never on a mesh");
        return false;
    }
    const gl::Vec3 position = agentObject->transform().position();
    const gl::NavSample sample = navigation->samplePosition(position, onMeshThreshold);
    return sample.found && approximately(sample.point.x, position.x) &&
           approximately(sample.point.z, position.z) && !(sample.point.y > position.y);
}

void HumanScript::onContactBegin(const gl::Contact& contact) {
    gl::SceneObject& other = contact.otherObject();
    gl::Collider* capsule = sceneObject().getComponent<gl::CapsuleCollider>();
    auto& physics = systemOf<gl::PhysicsWorld>(*this);
    GameManager* manager = nullptr;
    // Also fills `manager` as a side effect. The jump collider branch relies on that: it calls
    // this first and then reads `manager` without another lookup.
    const auto legsStepping = [&] {
        if (!manager) manager = gameManager();
        StepingInputController* legs = manager ? manager->inputController.get() : nullptr;
        return legs && legs->isAttacking;
    };

    if (isWalking && other.compareTag(Constants::Tag_FeetTriggerJump) && !isLeaping) {
        if (legsStepping()) {
            OnDeath();
            if (manager) manager->hasKilledHuman = true;
        } else {
            isLeaping = true;
            if (anim) anim->setBool("IsLeaping", true);
            isWalking = false;
            // The agent has to let go of the human before StartLeapOn, since an enabled agent
            // would hold the leap back.
            if (agent && agent->enabled()) {
                agent->stop();
                agent->setEnabled(false);
            }
            cancelInvoke();
            // The side comes from the collider object's name, so foot objects must keep "Right" in
            // the name of the right one; any other name counts as left. GetJumpLocation takes the
            // opposite sense, true for the left foot.
            const bool right = other.name().find("Right") != std::string::npos;
            PlayerScript* player = manager ? manager->playerScript.get() : nullptr;
            if (player) {
                footTrans = player->GetJumpLocation(!right);
                leapToTrans = footTrans;
                (right ? player->attackingMeRight : player->attackingMeLeft)
                    .push_back(gl::Ref<HumanScript>(this));
            } else {
                warnOnce("the gameManager has no playerScript; no landing point on the leg");
            }
            StartLeapOn();
        }
        // Done after a kill as well as a leap. Ignoring the pair lets the capsule pass through the
        // jump collider on its way to the top of the foot; the collider is kept to undo this on
        // landing and to aim the leap off.
        footBoundry = contact.collider;
        if (capsule) physics.ignoreContacts(*contact.collider, *capsule, true);
    }

    // The rest concerns a human in the air, including one whose leap began in this same call. A
    // walking human touching the ground must not get past here, or each ground contact would run
    // the landing.
    if (!isLeaping) return;
    if (other.compareTag(Constants::Tag_FeetTop)) {
        if (legsStepping()) {
            StartLeapOff();
        } else {
            footTop = contact.collider;
            isAttacking = true;
            isLeaping = false;
            if (anim) anim->setBool("IsLeaping", false);
            if (anim) anim->setBool("IsAttacking", true);
            // Without gravity and speed the body stays where it touched down on the foot.
            // StartLeapOff turns gravity on again.
            if (auto* body = sceneObject().getComponent<gl::Rigidbody>()) {
                body->setUseGravity(false);
                body->setVelocity(gl::Vec3(0.0f));
            }
        }
    }
    // Every kind of leap ends here: a missed leap on, a leap off and a knockback. isWalking is
    // what lets update count again and a jump collider start the next leap.
    if (other.layer() == engine().layers().nameToLayer("Ground")) {
        isLeaping = false;
        if (anim) anim->setBool("IsLeaping", false);
        isWalking = true;
        if (levelOver_) {
            // Down after the level's end: it stands where it landed, as the walkers were
            // stopped, and harmless like them.
            damageAmount = 0.0f;
            if (auto* body = sceneObject().getComponent<gl::Rigidbody>())
                body->setVelocity(gl::Vec3(0.0f));
        } else if (agent) {
            agent->setEnabled(true);
            agent->resume();
        }
        if (anim) anim->setBool("IsAttacking", false);
        // Undoes the ignored pairs so that the next foot meets a solid capsule. Pairs that were
        // never ignored are simply set to collide, and the two references stay set for later use.
        if (capsule) {
            if (footBoundry) physics.ignoreContacts(*footBoundry, *capsule, false);
            if (footTop) physics.ignoreContacts(*footTop, *capsule, false);
        }
        ignoreFootLeft(false);
    }
}

void HumanScript::StartLeapOn() {
    if (!footTrans) {
        warnOnce("no landing point on the leg; the human cannot leap on");
        return;
    }
    leap(footTrans->transform().position(), kLeapOnAngle);
}

void HumanScript::StartLeapOff() {
    // Walking under its agent, the human came down from the leg by itself and only its place on
    // the leg's list is left: there is nothing to throw it off. A leap set now would be held by
    // the agent, leaving the human leaping and walking at once, standing still, until the agent
    // let go at the level's end and the leap fired then.
    if (isWalking && agent && agent->enabled()) return;
    isAttacking = false;
    isLeaping = true;
    if (anim) anim->setBool("IsLeaping", true);
    if (anim) anim->setBool("IsAttacking", false);
    // Must come before the throw, while the human still touches the foot it is leaving.
    ignoreFootLeft(true);
    if (auto* body = sceneObject().getComponent<gl::Rigidbody>()) body->setUseGravity(true);
    // By now the flags and gravity are already switched, so without a landing point the human is
    // not thrown but just falls.
    if (!sceneObject().activeInHierarchy() || !footTrans) return;

    // Off the foot and away from it: horizontally from the foot's jump collider through the
    // human, as far out as the humans' run-to point lies beside a leg. (The human stands on its
    // landing point, so its offset from that point is too small to aim with.)
    const gl::Vec3 here = transform().position();
    gl::Vec3 away(1.0f, 0.0f, 0.0f);  // the side the humans run in from
    if (footBoundry) {
        // Only the horizontal direction counts. From a collider at (0, 0, 0) with the human at
        // (0.3, 1, 0.4) it is (0.6, 0, 0.8); with destOffset 2 the leap aims at (1.5, 1, 2). Below
        // a thousandth of a unit the direction means nothing and normalizing could divide by zero,
        // so the default side is kept.
        gl::Vec3 fromFoot = here - footBoundry->transform().position();
        fromFoot.y = 0.0f;
        if (glm::length(fromFoot) > 1e-3f) away = glm::normalize(fromFoot);
    }
    leap(here + away * destOffset, kLeapOffAngle);
}

// With true it adds the foot's colliders to footLeft_ and ignores them; with false it makes all
// those listed solid again and empties the list. Colliders that have gone since are skipped.
void HumanScript::ignoreFootLeft(bool ignore) {
    gl::Collider* capsule = sceneObject().getComponent<gl::CapsuleCollider>();
    auto& physics = systemOf<gl::PhysicsWorld>(*this);
    if (!ignore) {
        if (capsule)
            for (const gl::Ref<gl::Collider>& part : footLeft_)
                if (part) physics.ignoreContacts(*part, *capsule, false);
        footLeft_.clear();
        return;
    }
    if (!capsule) return;
    // Every part of the foot the human stood on (the jump collider's leg holds the sole, the
    // jump collider and the top): the leg lifts as the human leaves, and a sole or top still
    // solid to it would fling it metres up and let it come down onto the same foot again.
    std::vector<gl::Collider*> parts;
    if (footBoundry) {
        if (const gl::SceneObject* leg = footBoundry->sceneObject().parent())
            leg->getComponentsInChildren<gl::Collider>(parts, true);
        // Added again in case the collider has no parent to search from; the check against
        // footLeft_ below drops the repeat, and also parts still listed from an earlier leap off.
        parts.push_back(footBoundry.get());
    }
    if (footTop) parts.push_back(footTop.get());
    for (gl::Collider* part : parts) {
        if (!isFootPart(part->sceneObject())) continue;
        gl::Ref<gl::Collider> ref(part);
        if (std::find(footLeft_.begin(), footLeft_.end(), ref) != footLeft_.end()) continue;
        physics.ignoreContacts(*part, *capsule, true);
        footLeft_.push_back(ref);
    }
}

// Reads stompData, which must be filled in before the call. The agent goes off in both cases; a
// knockback gets it back on touching the ground, a stun through UnStun.
void HumanScript::RecieveStompEffect() {
    if (agent && agent->enabled()) {
        agent->stop();
        agent->setEnabled(false);
    }
    if (stompData.shouldKnockback) {
        isLeaping = true;
        if (anim) anim->setBool("IsLeaping", true);
        if (auto* body = sceneObject().getComponent<gl::Rigidbody>()) {
            body->setUseGravity(true);
            body->setVelocity(gl::Vec3(0.0f));
        }
        const gl::Vec3 here = transform().position();
        // The target mirrors the stomp point through the human: standing at (3, 0, 1) with the
        // stomp at (1, 0, 0), it aims at (5, 0, 2). A nearer stomp therefore gives a shorter leap.
        leap(here + (here - stompData.worldPosOfStomp), kLeapOffAngle);
    } else {
        isStunned = true;
        if (anim) anim->setTrigger("IsStunned");
        // OnLevelOver cancels this call by the same name, so the two strings must stay equal.
        invoke("UnStun", kStunSeconds);
        const gl::Vec3 here = transform().position();
        copyTemplate(stunnedParticles, &here, nullptr);
    }
}

void HumanScript::UnStun() {
    if (agent) {
        agent->setEnabled(true);
        // The agent is on again either way, but it resumes its path only when the human really
        // stands on the mesh.
        if (IsAgentOnNavMesh(gl::Ref<gl::SceneObject>(agent->sceneObject()))) agent->resume();
    }
    isStunned = false;
}

// The damage needs isAttacking, while the stab sound plays regardless of it. The side reported is
// the one SetTarget chose last.
void HumanScript::OnAttack() {
    if (isAttacking) {
        GameManager* manager = gameManager();
        if (manager && manager->playerScript)
            manager->playerScript->OnDamage(damageAmount);
        else
            warnOnce("no playerScript to stab");
        if (manager && manager->inputController)
            manager->inputController->OnDamageTaken(isAttackingRight);
    }
    TriggerStabSfx();
}

void HumanScript::TriggerStabSfx() {
    const GameManager* manager = gameManager();
    if (manager && manager->isGameRunning && soundPlayer)
        soundPlayer->PlaySfx(kClipStab, kRandomPitch);
}

void HumanScript::OnDeath() {
    // Makes a death count once: the score, the analytics event and the sinking routine must not
    // repeat if another hit arrives while the body is still there.
    if (isDead) return;
    GameManager* manager = gameManager();
    Level* level = manager ? manager->currentLevel.get() : nullptr;
    if (FBManager* analytics = registryOf(*this).analytics()) {
        if (level)
            analytics->FBEnemiesKilledInLevelEvent(std::to_string(level->myLevelNumber));
        else
            warnOnce("no current level; the kill is not reported to analytics");
    }
    isDead = true;
    // Stops update from re-targeting the body and keeps a jump collider from starting a leap with
    // it.
    isWalking = false;
    if (anim) anim->setBool("IsDead", true);
    if (agent && agent->enabled()) agent->stop();
    if (psleft) psleft->stop();
    if (psRight) psRight->stop();
    startRoutine(OnDeathRoutine());
    // Copied under the human itself, so the effect moves with the body.
    copyTemplate(deathParticleObject, nullptr, &sceneObject());
    if (level)
        level->OnHumanDied(baseScoreOnKill, transform().position());
    else
        warnOnce("no current level; the kill scores nothing");
    if (soundPlayer) {
        soundPlayer->PlaySfx(kClipDeath, kRandomPitch);
        soundPlayer->PlayRandomedSfx(kGroupDeath, kRandomPitch);
    }
}

gl::Routine HumanScript::OnDeathRoutine() {
    return sinkAway(*this);
}

void HumanScript::OnLevelOver() {
    // Set for humans in the air or on a leg, whose agent is already off and who skip the block
    // below; the ground contact reads it and leaves them standing.
    levelOver_ = true;
    // UnStun would switch the agent back on after the end. With it cancelled isStunned stays set,
    // which keeps update idle too.
    if (isInvoking("UnStun")) cancelInvoke("UnStun");
    if (agent && agent->enabled() && sceneObject().activeInHierarchy()) {
        agent->stop();
        agent->setEnabled(false);
        damageAmount = 0.0f;
    }
}

}  // namespace game
