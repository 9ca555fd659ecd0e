/*
 * Describes the world components and their records to the platform's type registry, so that
 * content can fill their fields and bind their operations by name. Each definition is one chain
 * that ties strings to C++ members and adds limits where a field has them. Records and the shared
 * Breakable stand ahead of the components that build on them. The platform headers supply the full
 * types that several component headers only forward-declare. Nothing here creates a component or
 * runs game logic; what happens to the values is up to each component, and some overwrite at
 * creation what content gave.
 */
#include "world/register_world_types.h"

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component_types.h"
#include "platform/core/scene_object.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "services/local_sound_player.h"
#include "world/alien_baby_script.h"
#include "world/bonus_chest.h"
#include "world/breakable.h"
#include "world/catapult.h"
#include "world/collectable_crate.h"
#include "world/collectable_key.h"
#include "world/empty_crate.h"
#include "world/enemy_spawner.h"
#include "world/human_script.h"
#include "world/human_voices.h"
#include "world/leap_arc.h"
#include "world/level_color_selector.h"
#include "world/level_legs_color_selector.h"
#include "world/sand_ball.h"
#include "world/set_current_color_to_particle.h"
#include "world/trap.h"

namespace game {

// In each chain, range and required apply to the field named just before them, so a new field must
// not be slipped in between a field and its rule: a field put between leapTool and its required
// would take the rule over and leave leapTool optional. The strings are the names content uses,
// odd spellings such as footBoundry and RecieveStompEffect included. Renaming a C++ member only
// needs the member pointer changed, while changing a string also means changing the content that
// uses it.
void registerWorldTypes() {
    // Held by reference, because the definitions have to end up in the one shared registry and not
    // in a local copy.
    auto& types = gl::ComponentTypes::instance();

    // stompData (an OnStompData record) is run-time state written by the legs, not content.
    types.define<HumanScript>("HumanScript")
        .field("baseScoreOnKill", &HumanScript::baseScoreOnKill)
        .range(0, 1e6)  // points
        .field("psleft", &HumanScript::psleft)
        .field("psRight", &HumanScript::psRight)
        .field("psleftDust", &HumanScript::psleftDust)
        .field("psRightDust", &HumanScript::psRightDust)
        .field("footStepsColorForLevels", &HumanScript::footStepsColorForLevels)
        .field("footStepsDustColorForLevels", &HumanScript::footStepsDustColorForLevels)
        .field("deathParticleObject", &HumanScript::deathParticleObject)
        .field("soundPlayer", &HumanScript::soundPlayer)
        .field("damageAmount", &HumanScript::damageAmount)
        .range(0, 1e6)  // health points
        .field("leapTool", &HumanScript::leapTool)
        .required()
        .field("isStunned", &HumanScript::isStunned)
        .field("targetCheckTime", &HumanScript::targetCheckTime)
        .range(0, 60)  // seconds
        .field("agent", &HumanScript::agent)
        .required()
        .field("anim", &HumanScript::anim)
        .required()
        .field("timer", &HumanScript::timer)
        .range(0, 60)  // seconds
        .field("stunnedParticles", &HumanScript::stunnedParticles)
        .field("moveSpeedAverage", &HumanScript::moveSpeedAverage)
        .range(0, 100)  // scene units per second
        .field("moveSpeedRange", &HumanScript::moveSpeedRange)
        .range(0, 100)  // scene units per second
        .field("checkTimeAverage", &HumanScript::checkTimeAverage)
        .range(0, 60)  // seconds
        .field("checkTimeRange", &HumanScript::checkTimeRange)
        .range(0, 60)  // seconds
        .field("weapons", &HumanScript::weapons)
        .field("isWalking", &HumanScript::isWalking)
        .field("isAttacking", &HumanScript::isAttacking)
        .field("isLeaping", &HumanScript::isLeaping)
        .field("isDead", &HumanScript::isDead)
        .field("footTrans", &HumanScript::footTrans)
        .field("leapToTrans", &HumanScript::leapToTrans)
        .field("footBoundry", &HumanScript::footBoundry)
        .field("footTop", &HumanScript::footTop)
        .field("isAttackingRight", &HumanScript::isAttackingRight)
        .field("destOffset", &HumanScript::destOffset)
        .range(0, 100)  // scene units
        .field("onMeshThreshold", &HumanScript::onMeshThreshold)
        .range(0, 10)  // scene units searched for the mesh
        .operation("SetTarget", &HumanScript::SetTarget)
        .operation("RecieveStompEffect", &HumanScript::RecieveStompEffect)
        .operation("UnStun", &HumanScript::UnStun)
        .operation("OnLevelOver", &HumanScript::OnLevelOver)
        .operation("StartLeapOn", &HumanScript::StartLeapOn)
        .operation("StartLeapOff", &HumanScript::StartLeapOff)
        .operation("OnAttack", &HumanScript::OnAttack)
        .operation("TriggerStabSfx", &HumanScript::TriggerStabSfx)
        .operation("OnDeath", &HumanScript::OnDeath);

    // The angle stops short of 0 and 90 degrees, where the tangent is zero or has no finite value.
    // effectivenessPercentage is a plain factor in spite of its name: 1 leaves the speed as it is,
    // 0.5 halves it, and 50 falls outside the range. target has no required mark, so an arc may
    // come from content without one.
    types.define<LeapArc>("LeapArc")
        .field("target", &LeapArc::target)
        .field("initialAngle", &LeapArc::initialAngle)
        .range(1, 89)  // degrees above the ground
        .field("effectivenessPercentage", &LeapArc::effectivenessPercentage)
        .range(0, 10)  // factor on the leap speed
        .field("yforce", &LeapArc::yforce)
        .range(0, 1000);  // scene units per second

    // A record, not a component: it is edited inside a spawner and has no operations of its own.
    // myType is written by name, and the table turns that name into the enum value, so a new
    // enumerator needs its own row before content can use it. prefab and spawnPoints may be left
    // empty, since nothing here demands them. unitsCurrentlySpawned is a running count that
    // content can preset, and the preset counts towards the maximum: with a maximum of 10, a count
    // of 8 is still below the limit and a count of 10 is not.
    types.defineRecord<SpawnElement>("SpawnElement")
        .field("myType", &SpawnElement::myType,
               {{"MaleHuman", SpawnEntityType::MaleHuman},
                {"FemaleHuman", SpawnEntityType::FemaleHuman},
                {"ChildHuman", SpawnEntityType::ChildHuman},
                {"ChildAlien", SpawnEntityType::ChildAlien},
                {"SandBalls", SpawnEntityType::SandBalls}})
        .field("prefab", &SpawnElement::prefab)
        .field("waveCount", &SpawnElement::waveCount)
        .range(0, 1000)  // units a wave
        .field("entitySpawnRate", &SpawnElement::entitySpawnRate)
        .range(0, 3600)  // seconds between units
        .field("maxAmountOfUnitsByThisSpawner", &SpawnElement::maxAmountOfUnitsByThisSpawner)
        .range(0, 10000)  // units
        .field("spawnPoints", &SpawnElement::spawnPoints)
        .field("unitsCurrentlySpawned", &SpawnElement::unitsCurrentlySpawned)
        .range(0, 10000);  // units

    // No field is marked required, so a spawner may arrive with an empty spawnUnits list.
    // hasStarted is run-time state that content can nonetheless preset. StartSpawning is listed as
    // an operation so that content can bind it to an event.
    types.define<EnemySpawner>("EnemySpawner")
        .field("spawnUnits", &EnemySpawner::spawnUnits)
        .field("DelayBetweenUnitsSpawns", &EnemySpawner::DelayBetweenUnitsSpawns)
        .range(0, 3600)  // seconds
        .field("hasStarted", &EnemySpawner::hasStarted)
        .operation("StartSpawning", &EnemySpawner::StartSpawning);

    // volIncrements is an amount for one human, not a total, so useful values are small: at 0.05,
    // twenty humans already add up to 1. totalHumans is a count that content can preset, with the
    // same upper limit as humanThreshold. Only voicesSource must be wired.
    types.define<HumanVoices>("HumanVoices")
        .field("volIncrements", &HumanVoices::volIncrements)
        .range(0, 1)  // volume a human
        .field("humanThreshold", &HumanVoices::humanThreshold)
        .range(0, 10000)  // humans
        .field("voicesSource", &HumanVoices::voicesSource)
        .required()
        .field("totalHumans", &HumanVoices::totalHumans)
        .range(0, 10000)  // humans
        .operation("OnHumanSpawn", &HumanVoices::OnHumanSpawn);

    // The shared break of crates and chests: each kind lists its fields in its own order and
    // takes the operation from here.
    types.define<Breakable>("Breakable").operation("OnCreateStepped", &Breakable::OnCreateStepped);

    // OnCreateStepped is not listed in this chain; inherits brings it in from the Breakable
    // definition above, and dropping that call would leave content unable to bind it on a crate.
    // The health and coin amounts are both offered whatever isHealth says, and both may be 0. icon
    // may stay unset, while the broken crate, the particles and the sound player may not.
    types.define<CollectableCrate>("CollectableCrate")
        .field("destroyedCrate", &CollectableCrate::destroyedCrate)
        .required()
        .field("Particles", &CollectableCrate::Particles)
        .required()
        .field("timeToDestroy", &CollectableCrate::timeToDestroy)
        .range(0, 60)  // seconds
        .field("icon", &CollectableCrate::icon)
        .field("healthToAdd", &CollectableCrate::healthToAdd)
        .range(0, 1e6)  // health points
        .field("coinsToAdd", &CollectableCrate::coinsToAdd)
        .range(0, 1e6)  // coins
        .field("isHealth", &CollectableCrate::isHealth)
        .field("soundPlayer", &CollectableCrate::soundPlayer)
        .required()
        .field("isDestroyed", &CollectableCrate::isDestroyed)
        .inherits<Breakable>();

    // The same break fields and the same required marks as CollectableCrate, without the icon and
    // the rewards. The lists are written out separately, so a change to a shared field's range or
    // rule has to be repeated in each kind that has it.
    types.define<EmptyCrate>("EmptyCrate")
        .field("destroyedCrate", &EmptyCrate::destroyedCrate)
        .required()
        .field("Particles", &EmptyCrate::Particles)
        .required()
        .field("timeToDestroy", &EmptyCrate::timeToDestroy)
        .range(0, 60)  // seconds
        .field("soundPlayer", &EmptyCrate::soundPlayer)
        .required()
        .field("isDestroyed", &EmptyCrate::isDestroyed)
        .inherits<Breakable>();

    // Unlike on the two crates, destroyedCrate is optional here, so code that handles a chest's
    // break has to allow for an empty one. The reward is coins only; there is no health amount and
    // no isHealth switch.
    types.define<BonusChest>("BonusChest")
        .field("destroyedCrate", &BonusChest::destroyedCrate)
        .field("Particles", &BonusChest::Particles)
        .required()
        .field("timeToDestroy", &BonusChest::timeToDestroy)
        .range(0, 60)  // seconds
        .field("icon", &BonusChest::icon)
        .field("coinsToAdd", &BonusChest::coinsToAdd)
        .range(0, 1e6)  // coins
        .field("soundPlayer", &BonusChest::soundPlayer)
        .required()
        .field("isDestroyed", &BonusChest::isDestroyed)
        .inherits<Breakable>();

    // A key offers content no operation, only the sound player it must be given.
    types.define<CollectableKey>("CollectableKey")
        .field("soundPlayer", &CollectableKey::soundPlayer)
        .required();

    // The hazards: catapult, its sand ball, trap. The ball's own components (rb, anim,
    // myCollider) are found at its creation, not wired.
    types.define<Catapult>("Catapult")
        .field("detectRange", &Catapult::detectRange)
        .range(0, 1000)  // scene units
        .field("fireCooldown", &Catapult::fireCooldown)
        .range(0, 3600)  // seconds
        .field("durationBetweenloadAndFire", &Catapult::durationBetweenloadAndFire)
        .range(0, 60)  // seconds
        .field("baseScoreOnKill", &Catapult::baseScoreOnKill)
        .range(0, 1e6)  // points
        .field("anim", &Catapult::anim)
        .required()
        .field("deadPrefab", &Catapult::deadPrefab)
        .required()
        .field("alivePrefab", &Catapult::alivePrefab)
        .required()
        .field("ballSpawnPos", &Catapult::ballSpawnPos)
        .required()
        .field("ballToFire", &Catapult::ballToFire)
        .required()
        .field("arcTool", &Catapult::arcTool)
        .required()
        .field("myRb", &Catapult::myRb)
        .required()
        .field("target", &Catapult::target)
        .field("isCoolingDown", &Catapult::isCoolingDown)
        .field("isDead", &Catapult::isDead)
        .field("targetCheckTime", &Catapult::targetCheckTime)
        .range(0, 60)  // seconds
        .field("cdTimer", &Catapult::cdTimer)
        .range(0, 3600)  // seconds
        .operation("StartFire", &Catapult::StartFire)
        .operation("SpawnBallAndFire", &Catapult::SpawnBallAndFire);

    // rb, anim and myCollider can be named in content, but onCreate replaces them with what it
    // finds on the ball's own object. The range on timeToDestroy does not replace the check in
    // land(), which still turns a negative or non-finite delay into 0. land() schedules the
    // removal by the string "DestroyMe", so keep that string and the operation's name the same. A
    // ball whose hasHit is already true when it touches something skips land(), and so is neither
    // stopped nor removed by it.
    types.define<SandBall>("SandBall")
        .field("damage", &SandBall::damage)
        .range(0, 1e6)  // health points
        .field("timeToDestroy", &SandBall::timeToDestroy)
        .range(0, 60)  // seconds
        .field("speed", &SandBall::speed)
        .range(0, 1000)  // scene units per second
        .field("destructionParticles", &SandBall::destructionParticles)
        .field("useGravity", &SandBall::useGravity)
        .field("rb", &SandBall::rb)
        .field("anim", &SandBall::anim)
        .field("myCollider", &SandBall::myCollider)
        .field("hasHit", &SandBall::hasHit)
        .operation("DestroyMe", &SandBall::DestroyMe);

    // trapObj is required because update() uses it without a null check when the trap springs. The
    // distance test is a strict less-than: with an activateRange of 5, a leg at 4.9 springs the
    // trap and one at exactly 5 does not, and a range of 0 keeps it hidden for good. isActive can
    // be given in content, but onCreate sets it back to false.
    types.define<Trap>("Trap")
        .field("activateRange", &Trap::activateRange)
        .range(0, 1000)  // scene units
        .field("damageAmount", &Trap::damageAmount)
        .range(0, 1e6)  // health points
        .field("trapObj", &Trap::trapObj)
        .required()
        .field("isActive", &Trap::isActive);

    // Alien babies and the level colour themes. The agent and the animator are found on the
    // creature's own object when it is enabled; content does not wire them.
    types.define<AlienBabyScript>("AlienBabyScript")
        .field("psleft", &AlienBabyScript::psleft)
        .field("psRight", &AlienBabyScript::psRight)
        .field("psleftDust", &AlienBabyScript::psleftDust)
        .field("psRightDust", &AlienBabyScript::psRightDust)
        .field("footStepsColorForLevels", &AlienBabyScript::footStepsColorForLevels)
        .field("footStepsDustColorForLevels", &AlienBabyScript::footStepsDustColorForLevels)
        .field("wanderRadius", &AlienBabyScript::wanderRadius)
        .range(0, 100)  // scene units
        .field("wanderTimer", &AlienBabyScript::wanderTimer)
        .range(0, 3600)  // seconds
        .field("baseScoreOnKill", &AlienBabyScript::baseScoreOnKill)
        .range(0, 1e6)  // points
        .field("soundPlayer", &AlienBabyScript::soundPlayer)
        .required()
        .field("target", &AlienBabyScript::target)
        .field("agent", &AlienBabyScript::agent)
        .field("anim", &AlienBabyScript::anim)
        .field("timer", &AlienBabyScript::timer)
        .range(0, 3600)  // seconds
        .field("changedColor", &AlienBabyScript::changedColor)
        .operation("SetGameOver", &AlienBabyScript::SetGameOver);

    // A variation's colorMesh cannot be marked required (records carry no rules): the selector
    // checks it when it recolours.
    types.defineRecord<ColorVariety>("ColorVariety").field("colorMesh", &ColorVariety::colorMesh);

    // The order of levelColorsVariations carries meaning, since the theme index picks the entry:
    // inserting one in the middle shifts the colours of the themes after it. The delay before
    // recolouring is a constant of the class and cannot be set from content.
    types.define<LevelColorSelector>("LevelColorSelector")
        .field("myColorMesh", &LevelColorSelector::myColorMesh)
        .required()
        .field("levelColorsVariations", &LevelColorSelector::levelColorsVariations)
        .operation("SetLevelColors", &LevelColorSelector::SetLevelColors);

    // myMesh is required because SetLevelColors reads its material without checking the reference
    // first. legsColors needs no such mark: when the list is too short for the theme,
    // SetLevelColors logs it and leaves the legs as they are. The operation has to stay listed,
    // being the way content starts the recolouring.
    types.define<LevelLegsColorSelector>("LevelLegsColorSelector")
        .field("legsColors", &LevelLegsColorSelector::legsColors)
        .field("myMesh", &LevelLegsColorSelector::myMesh)
        .required()
        .operation("SetLevelColors", &LevelLegsColorSelector::SetLevelColors);

    // ps is left optional because the component has no code that reads it; the definition lets
    // content that names this type and field be matched to a class.
    types.define<SetCurrentColorToParticle>("SetCurrentColorToParticle")
        .field("ps", &SetCurrentColorToParticle::ps);
}

}  // namespace game
