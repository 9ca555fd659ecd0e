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
    auto& types = gl::ComponentTypes::instance();
    using SIC = StepingInputController;
    types.define<SIC>("StepingInputController")
        .field("minimumFootDistance", &SIC::minimumFootDistance)
        .field("layerMask", &SIC::layerMask)
        .field("upPosition", &SIC::upPosition)
        .field("timeToGoUp", &SIC::timeToGoUp)
        .field("timeToReachTarget", &SIC::timeToReachTarget)
        .field("cooldownTime", &SIC::cooldownTime)
        .easeField("tweenType", &SIC::tweenType)
        .field("stompRange", &SIC::stompRange)
        .field("levelEndCamera_Position_X", &SIC::levelEndCamera_Position_X)
        .field("levelEndCamera_Position", &SIC::levelEndCamera_Position)
        .field("flashDurationDamage", &SIC::flashDurationDamage)
        .field("flashDurationHealth", &SIC::flashDurationHealth)
        .field("cameraOffsetsX", &SIC::cameraOffsetsX)
        .field("cameraOffsetsZ", &SIC::cameraOffsetsZ)
        .field("averageDivisor", &SIC::averageDivisor)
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
        .field("timeToGoUp", &InputController::timeToGoUp)
        .field("timeToReachTarget", &InputController::timeToReachTarget)
        .easeField("tweenType", &InputController::tweenType)
        .field("isAttacking", &InputController::isAttacking)
        .operation("ProcessInput", &InputController::ProcessInput)
        .operation("SetAttackFalse", &InputController::SetAttackFalse);

    types.define<RotationPoint>("RotationPoint")
        .field("AxisToCheck", &RotationPoint::AxisToCheck,
               std::initializer_list<std::pair<const char*, Axis>>{
                   {"X", Axis::X}, {"Y", Axis::Y}, {"Z", Axis::Z}})
        .field("isPositive", &RotationPoint::isPositive)
        .field("rotationToApply", &RotationPoint::rotationToApply)
        .field("rpManager", &RotationPoint::rpManager)
        .required()
        .field("rightForward", &RotationPoint::rightForward)
        .field("leftForward", &RotationPoint::leftForward)
        .field("rightBack", &RotationPoint::rightBack)
        .field("leftBack", &RotationPoint::leftBack)
        .field("isActive", &RotationPoint::isActive);

    types.define<RotationPoinManager>("RotationPoinManager")
        .field("points", &RotationPoinManager::points)
        .field("leftLeg", &RotationPoinManager::leftLeg)
        .field("rightLeg", &RotationPoinManager::rightLeg)
        .field("leftLeg2", &RotationPoinManager::leftLeg2)
        .field("rightLeg2", &RotationPoinManager::rightLeg2)
        .field("activeRotationPoint", &RotationPoinManager::activeRotationPoint);

    types.define<LegEffects>("LegEffects")
        .field("StompParticles", &LegEffects::StompParticles)
        .required()
        .field("DisableStompTime", &LegEffects::DisableStompTime)
        .field("steppingController", &LegEffects::steppingController)
        .required()
        .field("CanSendStompMessage", &LegEffects::CanSendStompMessage)
        .operation("ShowStompEffect", &LegEffects::ShowStompEffect)
        .operation("DisableStompEffect", &LegEffects::DisableStompEffect)
        .operation("Stomp", &LegEffects::Stomp);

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
    types.defineRecord<ShaderProperties>("ShaderProperties")
        .field("mat", &ShaderProperties::mat)
        .field("properties", &ShaderProperties::properties);
    types.define<ShaderPropertyInterface>("ShaderPropertyInterface")
        .field("shadersAndProperties", &ShaderPropertyInterface::shadersAndProperties);
}

// Health, attackers, level end and the camera rig's effects.
void registerHealthAndCameraTypes() {
    auto& types = gl::ComponentTypes::instance();
    types.define<PlayerScript>("PlayerScript")
        .field("totalHealth", &PlayerScript::totalHealth)
        .field("locationsLeft", &PlayerScript::locationsLeft)
        .required()
        .field("attackingMeLeft", &PlayerScript::attackingMeLeft)
        .field("locationsRight", &PlayerScript::locationsRight)
        .required()
        .field("attackingMeRight", &PlayerScript::attackingMeRight)
        .field("humansLayer", &PlayerScript::humansLayer)
        .field("StunnRadius", &PlayerScript::StunnRadius)
        .field("StunDuration", &PlayerScript::StunDuration)
        .field("LevelEndCountDown", &PlayerScript::LevelEndCountDown)
        .field("CountDownTimer", &PlayerScript::CountDownTimer)
        .field("stopPlayer", &PlayerScript::stopPlayer)
        .field("currentHealth", &PlayerScript::currentHealth)
        .field("stepController", &PlayerScript::stepController)
        .field("EndPosition", &PlayerScript::EndPosition)
        .required()
        .field("endPositionThreshold", &PlayerScript::endPositionThreshold)
        .field("reachedEndPoint", &PlayerScript::reachedEndPoint)
        .field("distanceFromEndPoint", &PlayerScript::distanceFromEndPoint)
        .field("fireWorks", &PlayerScript::fireWorks)
        .operation("OnDamage", &PlayerScript::OnDamage)
        .operation("AddHealth", &PlayerScript::AddHealth)
        .operation("OnGameOver", &PlayerScript::OnGameOver)
        .operation("OnAlienBabyKilled", &PlayerScript::OnAlienBabyKilled)
        .operation("RemoveThoseAttackingMe", &PlayerScript::RemoveThoseAttackingMe)
        .operation("StunnHumans", &PlayerScript::StunnHumans);

    types.define<partnerMoveOutScript>("partnerMoveOutScript")
        .field("movePosition", &partnerMoveOutScript::movePosition)
        .field("MoveTime", &partnerMoveOutScript::MoveTime)
        .field("smiely", &partnerMoveOutScript::smiely)
        .field("smiely1", &partnerMoveOutScript::smiely1)
        .operation("MoveOut", &partnerMoveOutScript::MoveOut);

    types.define<CamZoomEffect>("CamZoomEffect")
        .field("virtualcamera", &CamZoomEffect::virtualcamera)
        .required()
        .field("zoomedFov", &CamZoomEffect::zoomedFov)
        .field("normalFov", &CamZoomEffect::normalFov)
        .field("zoomInSpeed", &CamZoomEffect::zoomInSpeed)
        .field("zoomOutSpeed", &CamZoomEffect::zoomOutSpeed)
        .field("delayToZoomIn", &CamZoomEffect::delayToZoomIn)
        .field("delayToZoomOut", &CamZoomEffect::delayToZoomOut)
        .field("normalFollow", &CamZoomEffect::normalFollow)
        .field("StompFollow", &CamZoomEffect::StompFollow)
        .field("slowMoDelay", &CamZoomEffect::slowMoDelay)
        .field("slowMoTime", &CamZoomEffect::slowMoTime)
        .field("slowMoLength", &CamZoomEffect::slowMoLength)
        .operation("OnStomp", &CamZoomEffect::OnStomp)
        .operation("OnSlowMo", &CamZoomEffect::OnSlowMo);

    types.define<CameraShake>("CameraShake")
        .field("ShakeDuration", &CameraShake::ShakeDuration)
        .field("ShakeAmplitude", &CameraShake::ShakeAmplitude)
        .field("ShakeFrequency", &CameraShake::ShakeFrequency)
        .field("VirtualCamera", &CameraShake::VirtualCamera)
        .operation("ShakeNow", &CameraShake::ShakeNow);
}

}  // namespace

void registerLegsTypes() {
    // What the legs ask of a rider (a human); its fields are the rider's own registration's.
    gl::ComponentTypes::instance().define<LegRider>("LegRider");
    registerSteppingTypes();
    registerHealthAndCameraTypes();
    // Scheduled by name after each landing (a private operation, hence registered here).
    gl::ComponentTypes::instance()
        .define<StepingInputController>("StepingInputController")
        .operation("SetAttackFalse", &StepingInputController::SetAttackFalse);
}

}  // namespace game
