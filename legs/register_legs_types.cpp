/*
 * Describes the legs' components to the shared gl::ComponentTypes registry: the name content uses
 * for each type, the fields it may set, their limits and the operations that can be called by
 * name. registerLegsTypes is the way in; it calls the two file-local helpers and then adds what
 * they leave out. In each chain a range() or required() belongs to the field named just before it,
 * so those lines must move together. The quoted names are what content refers to, so a C++ member
 * can be renamed freely as long as its string stays as it is, odd spelling included.
 */
#include "legs/register_legs_types.h"

#include "legs/cam_zoom_effect.h"
#include "legs/camera_shake.h"
#include "legs/input_controller.h"
#include "legs/leg_effects.h"
#include "legs/leg_rider.h"
#include "legs/leg_switcher.h"
#include "legs/partner_move_out_script.h"
#include "legs/player_script.h"
#include "legs/rotation_poin_manager.h"
#include "legs/rotation_point.h"
#include "legs/shader_property_interface.h"
#include "legs/steping_input_controller.h"
#include "platform/core/component_types.h"
#include "services/local_sound_player.h"

#include <initializer_list>
#include <utility>

namespace game {

namespace {

// Stepping, stomp feedback, path and turn jump.
void registerSteppingTypes() {
    // Bound by reference, so every definition below lands in the shared registry that the second
    // helper and registerLegsTypes also write to.
    auto& types = gl::ComponentTypes::instance();
    using SIC = StepingInputController;
    // Only the main pair of legs, the camera and its follow object are required; the second pair,
    // the sound and the particles may stay unset. averageDivisor starts at 1 because the leg
    // distance is divided by it: a distance of 12 with a divisor of 3 gives 4, while 0 would have
    // no usable result. The camera offsets allow both signs. SetAttackFalse is not in this list
    // because it is private here; registerLegsTypes adds it.
    types.define<SIC>("StepingInputController")
        .field("minimumFootDistance", &SIC::minimumFootDistance)
        .range(0, 100)  // scene units
        .field("layerMask", &SIC::layerMask)
        .field("upPosition", &SIC::upPosition)
        .range(0, 100)  // scene units above the ground
        .field("timeToGoUp", &SIC::timeToGoUp)
        .range(0, 10)  // seconds
        .field("timeToReachTarget", &SIC::timeToReachTarget)
        .range(0, 10)  // seconds
        .field("cooldownTime", &SIC::cooldownTime)
        .range(0, 60)  // seconds
        .easeField("tweenType", &SIC::tweenType)
        .field("stompRange", &SIC::stompRange)
        .range(0, 100)  // scene units
        .field("levelEndCamera_Position_X", &SIC::levelEndCamera_Position_X)
        .range(-10000, 10000)  // scene units
        .field("levelEndCamera_Position", &SIC::levelEndCamera_Position)
        .range(-10000, 10000)  // scene units
        .field("flashDurationDamage", &SIC::flashDurationDamage)
        .range(0, 10)  // seconds
        .field("flashDurationHealth", &SIC::flashDurationHealth)
        .range(0, 10)  // seconds
        .field("cameraOffsetsX", &SIC::cameraOffsetsX)
        .range(-1000, 1000)  // scene units
        .field("cameraOffsetsZ", &SIC::cameraOffsetsZ)
        .range(-1000, 1000)  // scene units
        .field("averageDivisor", &SIC::averageDivisor)
        .range(1, 100)  // the leg distance is divided by it
        .field("dontMoveCamera", &SIC::dontMoveCamera)
        .field("leftLeg", &SIC::leftLeg)
        .required()
        .field("rightLeg", &SIC::rightLeg)
        .required()
        .field("leftLeg1", &SIC::leftLeg1)
        .field("rightLeg1", &SIC::rightLeg1)
        .field("myCam", &SIC::myCam)
        .required()
        .field("cameraFollowObject", &SIC::cameraFollowObject)
        .required()
        .field("soundPlayer", &SIC::soundPlayer)
        .field("smashParticle", &SIC::smashParticle)
        .field("smashParticleStomp", &SIC::smashParticleStomp)
        .field("shaderInterface", &SIC::shaderInterface)
        .field("shaderInterface1", &SIC::shaderInterface1)
        .field("isAttacking", &SIC::isAttacking)
        .field("isRightLegSelected", &SIC::isRightLegSelected)
        .field("useAnimation", &SIC::useAnimation)
        .operation("ProcessInput", &SIC::ProcessInput)
        .operation("ProcessInputForTutorial", &SIC::ProcessInputForTutorial)
        .operation("OnStomp", &SIC::OnStomp)
        .operation("OnStompImpact", &SIC::OnStompImpact)
        .operation("OnDamageTaken", &SIC::OnDamageTaken)
        .operation("OnHealthCollected", &SIC::OnHealthCollected)
        .operation("SetCameraForLevelEnd", &SIC::SetCameraForLevelEnd);

    // The simple tap input, which a scene may use instead of StepingInputController. OnLeftInput
    // and OnRightInput take a world point, which an operation's argument cannot carry, so they
    // are called from code only.
    types.define<InputController>("InputController")
        .field("coolDownTime", &InputController::coolDownTime)
        .range(0, 60)  // seconds
        .field("leftLeg", &InputController::leftLeg)
        .required()
        .field("rightLeg", &InputController::rightLeg)
        .required()
        .field("mainCamera", &InputController::mainCamera)
        .required()
        .field("layerMask", &InputController::layerMask)
        .field("smashParticle", &InputController::smashParticle)
        .field("isSideCamera", &InputController::isSideCamera)
        .field("soundPlayer", &InputController::soundPlayer)
        .field("upPosition", &InputController::upPosition)
        .range(0, 100)  // scene units above the ground
        .field("timeToGoUp", &InputController::timeToGoUp)
        .range(0, 10)  // seconds
        .field("timeToReachTarget", &InputController::timeToReachTarget)
        .range(0, 10)  // seconds
        .easeField("tweenType", &InputController::tweenType)
        .field("isAttacking", &InputController::isAttacking)
        .operation("ProcessInput", &InputController::ProcessInput)
        .operation("SetAttackFalse", &InputController::SetAttackFalse);

    // AxisToCheck is written in content as the text X, Y or Z and mapped to the enum here, so a
    // new Axis value needs its own pair in this list. RotationPoinManager::JumpTo takes a camera
    // offset for X and Z only; a Y point leaves it at zero. The four landing markers are not
    // required, since a hop copes with a missing one by leaving that leg raised. rotationToApply
    // covers one full turn either way, so a quarter turn back is -90.
    types.define<RotationPoint>("RotationPoint")
        .field("AxisToCheck", &RotationPoint::AxisToCheck,
               std::initializer_list<std::pair<const char*, Axis>>{
                   {"X", Axis::X}, {"Y", Axis::Y}, {"Z", Axis::Z}})
        .field("isPositive", &RotationPoint::isPositive)
        .field("rotationToApply", &RotationPoint::rotationToApply)
        .range(-360, 360)  // degrees
        .field("rpManager", &RotationPoint::rpManager)
        .required()
        .field("rightForward", &RotationPoint::rightForward)
        .field("leftForward", &RotationPoint::leftForward)
        .field("rightBack", &RotationPoint::rightBack)
        .field("leftBack", &RotationPoint::leftBack)
        .field("isActive", &RotationPoint::isActive);

    // Nothing is required: the manager logs an empty path and skips unset legs.
    // activeRotationPoint can be set by content, but start() puts it back to 0. Its range is a
    // fixed bound and does not follow the length of points; at run time the index goes up to
    // points.size(), one past the last entry, which means that every turn has been passed. JumpTo
    // and TriggerRotation are not registered as operations, so they are reached from code only.
    types.define<RotationPoinManager>("RotationPoinManager")
        .field("points", &RotationPoinManager::points)
        .field("leftLeg", &RotationPoinManager::leftLeg)
        .field("rightLeg", &RotationPoinManager::rightLeg)
        .field("leftLeg2", &RotationPoinManager::leftLeg2)
        .field("rightLeg2", &RotationPoinManager::rightLeg2)
        .field("activeRotationPoint", &RotationPoinManager::activeRotationPoint)
        .range(0, 10000);  // index of a rotation point

    // The particles and the stepping controller are both required, while CanSendStompMessage is
    // plain state that content may preset. The three operations take their names from the methods,
    // so a caller that goes by name breaks if one of these strings changes.
    types.define<LegEffects>("LegEffects")
        .field("StompParticles", &LegEffects::StompParticles)
        .required()
        .field("DisableStompTime", &LegEffects::DisableStompTime)
        .range(0, 60)  // seconds
        .field("steppingController", &LegEffects::steppingController)
        .required()
        .field("CanSendStompMessage", &LegEffects::CanSendStompMessage)
        .operation("ShowStompEffect", &LegEffects::ShowStompEffect)
        .operation("DisableStompEffect", &LegEffects::DisableStompEffect)
        .operation("Stomp", &LegEffects::Stomp);

    // No field is required here, and the two masks are separate fields, so a scene sets the layers
    // of each pair of feet on its own.
    types.define<LegSwitcher>("LegSwitcher")
        .field("cam", &LegSwitcher::cam)
        .field("FeetA_LayerMask", &LegSwitcher::FeetA_LayerMask)
        .field("FeetB_LayerMask", &LegSwitcher::FeetB_LayerMask)
        .operation("SwitchLegs", &LegSwitcher::SwitchLegs);

    // The material itself (ShaderProperties::material) is found by name at first use or given
    // by code; content names it with `mat`.
    types.defineRecord<PropertyNameAndValue>("PropertyNameAndValue")
        .field("propertyName", &PropertyNameAndValue::propertyName)
        .field("propertyReference", &PropertyNameAndValue::propertyReference);
    // Registered with defineRecord, so it is a piece of data held in a component's field and not a
    // component that a scene object can carry by itself.
    types.defineRecord<ShaderProperties>("ShaderProperties")
        .field("mat", &ShaderProperties::mat)
        .field("properties", &ShaderProperties::properties);
    // Comes after both record types, so they are already known when the field that uses them is
    // registered.
    types.define<ShaderPropertyInterface>("ShaderPropertyInterface")
        .field("shadersAndProperties", &ShaderPropertyInterface::shadersAndProperties);
}

// Health, attackers, level end and the camera rig's effects.
void registerHealthAndCameraTypes() {
    // The same shared registry as in registerSteppingTypes; the two helpers define separate sets
    // of types, so neither overwrites an entry of the other.
    auto& types = gl::ComponentTypes::instance();
    // totalHealth starts at 1 because full health must be above zero, but currentHealth may be
    // negative: 10 points less a hit of 25 leaves -15, which the range has to admit. Both lists of
    // landing points are required, since GetJumpLocation has nothing to return for a leg without
    // one. stepController is optional because it is found on the same object at start, and the
    // attacker lists because they fill during play. GetJumpLocation and IsCloserToLeft are left
    // out of the operations; they return a value to calling code.
    types.define<PlayerScript>("PlayerScript")
        .field("totalHealth", &PlayerScript::totalHealth)
        .range(1, 1e6)  // health points
        .field("locationsLeft", &PlayerScript::locationsLeft)
        .required()
        .field("attackingMeLeft", &PlayerScript::attackingMeLeft)
        .field("locationsRight", &PlayerScript::locationsRight)
        .required()
        .field("attackingMeRight", &PlayerScript::attackingMeRight)
        .field("humansLayer", &PlayerScript::humansLayer)
        .field("StunnRadius", &PlayerScript::StunnRadius)
        .range(0, 100)  // scene units
        .field("StunDuration", &PlayerScript::StunDuration)
        .range(0, 60)  // seconds
        .field("LevelEndCountDown", &PlayerScript::LevelEndCountDown)
        .range(0, 60)  // seconds
        .field("CountDownTimer", &PlayerScript::CountDownTimer)
        .range(0, 60)  // seconds
        .field("stopPlayer", &PlayerScript::stopPlayer)
        .field("currentHealth", &PlayerScript::currentHealth)
        .range(-1e6, 1e6)  // health points
        .field("stepController", &PlayerScript::stepController)
        .field("EndPosition", &PlayerScript::EndPosition)
        .required()
        .field("endPositionThreshold", &PlayerScript::endPositionThreshold)
        .range(0, 100)  // scene units
        .field("reachedEndPoint", &PlayerScript::reachedEndPoint)
        .field("distanceFromEndPoint", &PlayerScript::distanceFromEndPoint)
        .range(0, 1e6)  // scene units
        .field("fireWorks", &PlayerScript::fireWorks)
        .operation("OnDamage", &PlayerScript::OnDamage)
        .operation("AddHealth", &PlayerScript::AddHealth)
        .operation("OnGameOver", &PlayerScript::OnGameOver)
        .operation("OnAlienBabyKilled", &PlayerScript::OnAlienBabyKilled)
        .operation("RemoveThoseAttackingMe", &PlayerScript::RemoveThoseAttackingMe)
        .operation("StunnHumans", &PlayerScript::StunnHumans);

    // movePosition may be negative, to move either way, while MoveTime is a duration and starts at
    // 0. The lower-case type name and the spelling of the smiely fields are part of what content
    // must write.
    types.define<partnerMoveOutScript>("partnerMoveOutScript")
        .field("movePosition", &partnerMoveOutScript::movePosition)
        .range(-10000, 10000)  // scene units
        .field("MoveTime", &partnerMoveOutScript::MoveTime)
        .range(0, 60)  // seconds
        .field("smiely", &partnerMoveOutScript::smiely)
        .field("smiely1", &partnerMoveOutScript::smiely1)
        .operation("MoveOut", &partnerMoveOutScript::MoveOut);

    // Several units differ from what the names suggest. Both Fov fields are orthographic sizes,
    // not angles, and stay at 0.1 or more so that the view never shrinks to nothing. The two zoom
    // speeds are durations, so a larger value means a slower zoom: 2 takes twice as long as 1.
    // slowMoTime is a time scale, where 0.25 runs the game at quarter speed, and its lower limit
    // of 0.01 keeps time from stopping; slowMoLength holds the seconds.
    types.define<CamZoomEffect>("CamZoomEffect")
        .field("virtualcamera", &CamZoomEffect::virtualcamera)
        .required()
        .field("zoomedFov", &CamZoomEffect::zoomedFov)
        .range(0.1, 1000)  // orthographic size, scene units
        .field("normalFov", &CamZoomEffect::normalFov)
        .range(0.1, 1000)  // orthographic size, scene units
        .field("zoomInSpeed", &CamZoomEffect::zoomInSpeed)
        .range(0, 60)  // seconds
        .field("zoomOutSpeed", &CamZoomEffect::zoomOutSpeed)
        .range(0, 60)  // seconds
        .field("delayToZoomIn", &CamZoomEffect::delayToZoomIn)
        .range(0, 60)  // seconds
        .field("delayToZoomOut", &CamZoomEffect::delayToZoomOut)
        .range(0, 60)  // seconds
        .field("normalFollow", &CamZoomEffect::normalFollow)
        .field("StompFollow", &CamZoomEffect::StompFollow)
        .field("slowMoDelay", &CamZoomEffect::slowMoDelay)
        .range(0, 60)  // seconds
        .field("slowMoTime", &CamZoomEffect::slowMoTime)
        .range(0.01, 1)  // time scale of the slow motion
        .field("slowMoLength", &CamZoomEffect::slowMoLength)
        .range(0, 60)  // seconds
        .operation("OnStomp", &CamZoomEffect::OnStomp)
        .operation("OnSlowMo", &CamZoomEffect::OnSlowMo);

    // The duration is in seconds, but amplitude and frequency are gains, so 0 is a valid setting
    // for either. VirtualCamera is optional here, unlike the camera of CamZoomEffect.
    types.define<CameraShake>("CameraShake")
        .field("ShakeDuration", &CameraShake::ShakeDuration)
        .range(0, 60)  // seconds
        .field("ShakeAmplitude", &CameraShake::ShakeAmplitude)
        .range(0, 100)  // gain
        .field("ShakeFrequency", &CameraShake::ShakeFrequency)
        .range(0, 100)  // gain
        .field("VirtualCamera", &CameraShake::VirtualCamera)
        .operation("ShakeNow", &CameraShake::ShakeNow);
}

}  // namespace

// LegRider comes first because PlayerScript's attacker lists refer to it. The last block defines
// StepingInputController a second time under the same name; it relies on that adding to the entry
// made earlier, not replacing it. Without that block the reset scheduled by name after a landing
// would find no operation.
void registerLegsTypes() {
    // What the legs ask of a rider (a human); its fields are the rider's own registration's.
    gl::ComponentTypes::instance().define<LegRider>("LegRider");
    // Supplies the fields and public operations of StepingInputController, which the last block
    // then extends by one.
    registerSteppingTypes();
    // PlayerScript refers to both LegRider and StepingInputController, which are defined by now.
    registerHealthAndCameraTypes();
    // Scheduled by name after each landing (a private operation, hence registered here).
    gl::ComponentTypes::instance()
        .define<StepingInputController>("StepingInputController")
        .operation("SetAttackFalse", &StepingInputController::SetAttackFalse);
}

}  // namespace game
