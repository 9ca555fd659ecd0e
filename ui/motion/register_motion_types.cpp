#include "ui/motion/register_motion_types.h"

#include "platform/core/component_types.h"
#include "platform/core/scene_object.h"
#include "ui/motion/animate_line.h"
#include "ui/motion/destroy.h"
#include "ui/motion/destroy_after_seconds.h"
#include "ui/motion/destroy_in.h"
#include "ui/motion/image_fade.h"
#include "ui/motion/panel_slide_in_anim.h"
#include "ui/motion/panel_slide_up_anim.h"
#include "ui/motion/rotate_me.h"
#include "ui/motion/rotate_tween.h"
#include "ui/motion/scale_repeate.h"
#include "ui/motion/scale_size_alpha.h"
#include "ui/motion/setting_button_tween.h"
#include "ui/motion/size_tween.h"
#include "ui/motion/text_scale_animation.h"
#include "ui/motion/toggle_game_object.h"
#include "ui/motion/ui_shake.h"

namespace game {

namespace {

void registerSlides(gl::ComponentTypes& types) {
    using In = PanelSlideInAnim;
    types.define<In>("PanelSlideInAnim")
        .field("targetTransform", &In::targetTransform)
        .field("delayToAnimate", &In::delayToAnimate)
        .field("timeToAnimate", &In::timeToAnimate)
        .easeField("tweenType", &In::tweenType)
        .field("resetPointX", &In::resetPointX)
        .field("targetPointX", &In::targetPointX)
        .field("popUPSound", &In::popUPSound)
        .field("shouldDisable", &In::shouldDisable)
        .field("shouldDestroy", &In::shouldDestroy)
        .field("shouldPlayOnPause", &In::shouldPlayOnPause)
        .field("shouldResetOnLaunch", &In::shouldResetOnLaunch)
        .field("isAttachedWithTarget", &In::isAttachedWithTarget)
        .field("shouldPauseAtFinish", &In::shouldPauseAtFinish)
        .operation("PlayTween", &In::PlayTween)
        .operation("PlaySound", &In::PlaySound)
        .operation("OnComplete", &In::OnComplete)
        .operation("SlideOut", &In::SlideOut)
        .operation("Reinitialize", &In::Reinitialize);

    // Defined before the up-slide, whose scaleAnim field names it.
    using Pop = ScaleSizeAlpha;
    types.define<Pop>("ScaleSizeAlpha")
        .field("playOnActive", &Pop::playOnActive)
        .field("targetTransform", &Pop::targetTransform)
        .field("isAttachedWithTarget", &Pop::isAttachedWithTarget)
        .field("scaleVectorUp", &Pop::scaleVectorUp)
        .field("scaleVectorDown", &Pop::scaleVectorDown)
        .field("timeToScale", &Pop::timeToScale)
        .field("shouldReset", &Pop::shouldReset)
        .field("shouldRepeat", &Pop::shouldRepeat)
        .field("playOnPause", &Pop::playOnPause)
        .field("orignalScale", &Pop::orignalScale)
        .field("shouldDisable", &Pop::shouldDisable)
        .field("shoulDestroy", &Pop::shoulDestroy)
        .field("shouldGoScaleDown", &Pop::shouldGoScaleDown)
        .easeField("tweenType", &Pop::tweenType)
        .easeField("tweenDownType", &Pop::tweenDownType)
        .field("timeToStay", &Pop::timeToStay)
        .field("shouldChangeAPlha", &Pop::shouldChangeAPlha)
        .field("shouldIncrease", &Pop::shouldIncrease)
        .field("sprite", &Pop::sprite)
        .field("newColor", &Pop::newColor)
        .field("delay", &Pop::delay)
        .field("isReady", &Pop::isReady)
        .field("isPausePanel", &Pop::isPausePanel)
        .operation("slideOut", &Pop::slideOut);

    using Up = PanelSlideUpAnim;
    types.define<Up>("PanelSlideUpAnim")
        .field("targetTransform", &Up::targetTransform)
        .field("delayToAnimate", &Up::delayToAnimate)
        .field("timeToAnimate", &Up::timeToAnimate)
        .easeField("tweenType", &Up::tweenType)
        .field("resetPointY", &Up::resetPointY)
        .field("targetPointY", &Up::targetPointY)
        .field("popUPSound", &Up::popUPSound)
        .field("shouldDisable", &Up::shouldDisable)
        .field("shouldDestroy", &Up::shouldDestroy)
        .field("shouldPlayOnPause", &Up::shouldPlayOnPause)
        .field("shouldResetOnLaunch", &Up::shouldResetOnLaunch)
        .field("isAttachedWithTarget", &Up::isAttachedWithTarget)
        .field("scaleAnim", &Up::scaleAnim)
        .field("isPausePanel", &Up::isPausePanel)
        .operation("PlayTween", &Up::PlayTween)
        .operation("PlaySound", &Up::PlaySound)
        .operation("SlideOut", &Up::SlideOut);

    using Button = SettingButtonTween;
    types.define<Button>("SettingButtonTween")
        .field("target", &Button::target)
        .field("timeToTween", &Button::timeToTween)
        .easeField("tweenType", &Button::tweenType)
        .easeField("tweenTypeUp", &Button::tweenTypeUp)
        .field("startPosition", &Button::startPosition)
        .field("delay", &Button::delay)
        .field("delayUp", &Button::delayUp)
        .operation("GoDown", &Button::GoDown)
        .operation("GoUp", &Button::GoUp);
}

void registerScales(gl::ComponentTypes& types) {
    types.define<ScaleRepeate>("ScaleRepeate")
        .field("scaleVectorUp", &ScaleRepeate::scaleVectorUp)
        .field("scaleVectorDown", &ScaleRepeate::scaleVectorDown)
        .field("timeToScale", &ScaleRepeate::timeToScale)
        .field("delay", &ScaleRepeate::delay)
        .field("shouldRepeat", &ScaleRepeate::shouldRepeat)
        .field("shouldDisable", &ScaleRepeate::shouldDisable)
        .easeField("tweenType", &ScaleRepeate::tweenType);

    using Text = TextScaleAnimation;
    types.define<Text>("TextScaleAnimation")
        .field("SizeUp", &Text::SizeUp)
        .field("SizeDown", &Text::SizeDown)
        .field("SizeShake", &Text::SizeShake)
        .easeField("tweenSizeType", &Text::tweenSizeType)
        .easeField("tweenShakeType", &Text::tweenShakeType)
        .field("speed", &Text::speed)
        .field("delayForScaleDown", &Text::delayForScaleDown)
        .field("hasHeptic", &Text::hasHeptic);

    types.define<UIShake>("UIShake")
        .field("scaleDown", &UIShake::scaleDown)
        .field("scaleUp", &UIShake::scaleUp)
        .field("timeToShate", &UIShake::timeToShate)
        .field("repeateCount", &UIShake::repeateCount)
        .easeField("easeType", &UIShake::easeType)
        .operation("ShakeIt", &UIShake::ShakeIt);

    types.define<SizeTween>("SizeTween")
        .field("resetVector", &SizeTween::resetVector)
        .field("speedMin", &SizeTween::speedMin)
        .field("speedMax", &SizeTween::speedMax)
        .easeField("tweenType", &SizeTween::tweenType)
        .field("myScale", &SizeTween::myScale);
}

void registerSpinsAndFades(gl::ComponentTypes& types) {
    types.define<RotateTween>("RotateTween")
        .field("speed", &RotateTween::speed)
        .operation("OnPlateMovementSetting", &RotateTween::OnPlateMovementSetting);

    types.define<RotateMe>("RotateMe")
        .field("timer", &RotateMe::timer)
        .field("speed", &RotateMe::speed);

    types.define<Image_Fade>("Image_Fade")
        .field("imgToFade", &Image_Fade::imgToFade)
        .field("duration", &Image_Fade::duration);

    types.define<AnimateLine>("AnimateLine")
        .field("Speed", &AnimateLine::Speed)
        .field("canAnimate", &AnimateLine::canAnimate)
        .field("_material", &AnimateLine::_material);
}

void registerTimersAndToggles(gl::ComponentTypes& types) {
    types.define<DestroyAfterSeconds>("DestroyAfterSeconds")
        .field("delay", &DestroyAfterSeconds::delay)
        .field("disableOnly", &DestroyAfterSeconds::disableOnly)
        .field("forceActivation", &DestroyAfterSeconds::forceActivation)
        .operation("Trigger", &DestroyAfterSeconds::Trigger)
        .operation("Disable", &DestroyAfterSeconds::Disable);

    types.define<DestroyIn>("DestroyIn").field("timeToDestroy", &DestroyIn::timeToDestroy);

    types.define<Destroy>("Destroy").field("timeToDestroy", &Destroy::timeToDestroy);

    types.define<ToggleGameObject>("ToggleGameObject")
        .field("targetObject", &ToggleGameObject::targetObject)
        .operation("OnToogle", &ToggleGameObject::OnToogle);
}

}  // namespace

void registerMotionTypes() {
    auto& types = gl::ComponentTypes::instance();
    registerSlides(types);
    registerScales(types);
    registerSpinsAndFades(types);
    registerTimersAndToggles(types);
}

}  // namespace game
