#pragma once
// The little human that attacks the legs: runs over the navigation mesh to a point beside the
// nearer leg, leaps onto a foot it touches (or dies there while the legs are stepping), stabs
// from the foot's top, is thrown off, stunned or knocked back, and dies for points.
#include "legs/leg_rider.h"
#include "legs/stomp_target.h"
#include "platform/core/component.h"
#include "platform/core/component_types.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "state/level_over_listener.h"
#include "world/problem_log.h"

#include <string>
#include <vector>

namespace gl {
class Animator;
class Collider;
class NavMeshAgent;
class ParticleSystem;
class SceneObject;
struct Contact;
}  // namespace gl

namespace game {

class GameManager;
class LeapArc;
class LocalSoundPlayer;

// A human is a rider of the legs, the stomp kills it, and it stops at the level's end.
class HumanScript : public LegRider, public StompTarget, public LevelOverListener {
public:
    // Score handed to the level at death, before the combo multiplier.
    float baseScoreOnKill = 0.0f;
    // Step particles of the left and right foot, and their dust.
    gl::Ref<gl::ParticleSystem> psleft;
    gl::Ref<gl::ParticleSystem> psRight;
    gl::Ref<gl::ParticleSystem> psleftDust;
    gl::Ref<gl::ParticleSystem> psRightDust;
    // Start colours of the step and dust particles, one entry per level number (entry 0 for
    // level 1).
    std::vector<gl::Color> footStepsColorForLevels;
    std::vector<gl::Color> footStepsDustColorForLevels;
    // Effect copied onto the human when it dies.
    gl::TemplateRef deathParticleObject;
    // Clip 0 and group 0 at death, clip 1 at each stab, clip 2 now and then at creation.
    gl::Ref<LocalSoundPlayer> soundPlayer;
    // Health taken from the legs at each stab.
    float damageAmount = 0.0f;
    // The arc launcher on this object.
    gl::Ref<LeapArc> leapTool;
    bool isStunned = false;
    // Seconds between two re-targets while walking (drawn at creation).
    float targetCheckTime = 0.0f;
    gl::Ref<gl::NavMeshAgent> agent;
    gl::Ref<gl::Animator> anim;
    // Seconds since the last re-target.
    float timer = 0.0f;
    // Effect copied at the human's position when it is stunned.
    gl::TemplateRef stunnedParticles;
    // Walking speed in units/s, drawn from [average - range, average + range].
    float moveSpeedAverage = 0.0f;
    float moveSpeedRange = 0.0f;
    // Re-target interval in seconds, drawn from [average - range, average + range].
    float checkTimeAverage = 0.0f;
    float checkTimeRange = 0.0f;
    // Weapon models in the hand; one is shown at creation.
    std::vector<gl::Ref<gl::SceneObject>> weapons;
    bool isWalking = true;
    bool isAttacking = false;
    bool isLeaping = false;
    bool isDead = false;
    // The landing point on the leg chosen at the jump (both hold the same point).
    gl::Ref<gl::SceneObject> footTrans;
    gl::Ref<gl::SceneObject> leapToTrans;
    // The foot's jump collider that started the jump, and the foot top landed on.
    gl::Ref<gl::Collider> footBoundry;
    gl::Ref<gl::Collider> footTop;
    // The latest re-target chose the right leg's point.
    bool isAttackingRight = false;
    // stompData (LegRider): the record of the latest stomp that landed near the human.
    // Units along world x from a leg to the point the human runs to.
    float destOffset = 5.0f;
    // Units searched by the on-mesh test.
    float onMeshThreshold = 1.0f;

    void SetTarget();
    bool IsAgentOnNavMesh(gl::Ref<gl::SceneObject> agentObject);
    void RecieveStompEffect() override;
    void UnStun();
    void OnLevelOver() override;
    void StartLeapOn();
    void StartLeapOff() override;
    void OnAttack();
    void TriggerStabSfx();
    void OnDeath();
    void OnStomped() override { OnDeath(); }
    gl::Routine OnDeathRoutine();

    void onCreate() override;
    void update() override;
    void onContactBegin(const gl::Contact& contact) override;

private:
    // The registry's game manager, or null (logged once per missing link).
    GameManager* gameManager();
    void warnOnce(const std::string& what);
    // The leap through the own launcher, logged and skipped without one.
    void leap(const gl::Vec3& target, float angleDegrees);
    void copyTemplate(const gl::TemplateRef& ref, const gl::Vec3* position,
                      gl::SceneObject* parent);
    // Switches contacts between the capsule and every part of the foot being left off (kept in
    // footLeft_), or back on once the human is down on the ground.
    void ignoreFootLeft(bool ignore);

    ProblemLog problems_;
    // The foot parts the human leapt off and passes through until it touches the ground.
    std::vector<gl::Ref<gl::Collider>> footLeft_;
    // The level has ended: a human coming down to the ground stays there.
    bool levelOver_ = false;
};

}  // namespace game
