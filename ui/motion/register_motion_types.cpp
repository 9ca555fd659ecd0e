/*
 * Describes the motion components to gl::ComponentTypes, so that their fields and operations can
 * be reached by name. registerMotionTypes fetches the one shared table and passes it through four
 * helpers, grouped by kind of motion. In each chain a range belongs to the field just before it,
 * so the two must be moved together. The strings are the registered names and are independent of
 * the C++ identifiers: renaming a member is harmless while its string stays, but changing a string
 * changes the name others have to use.
 */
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

// Registers the moving panels and the pop animation that one of them refers to. In this group the
// motions may last up to 60 seconds and the waits before or between them up to 3600. The order of
// the definitions matters here.
void registerSlides(gl::ComponentTypes& types) {
    using In = PanelSlideInAnim;
    // The bounds of resetPointX are symmetric, which suits SlideOut: it negates the value, and the
    // result stays within the same limits. OnComplete is registered beside the slides, so it can
    // also be called by name, without a slide before it; it then hides or destroys the object at
    // once, as the flags say. PlaySound has an empty body but keeps its name available.
    types.define<In>("PanelSlideInAnim")
        .field("targetTransform", &In::targetTransform)
        .field("delayToAnimate", &In::delayToAnimate)
        .range(0, 3600)  // seconds
        .field("timeToAnimate", &In::timeToAnimate)
        .range(0, 60)  // seconds
        .easeField("tweenType", &In::tweenType)
        .field("resetPointX", &In::resetPointX)
        .range(-1e5, 1e5)  // canvas units
        .field("targetPointX", &In::targetPointX)
        .range(-1e5, 1e5)  // canvas units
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
    // The spellings orignalScale, shoulDestroy and shouldChangeAPlha are part of the registered
    // names, so correcting them in the strings would break whatever uses the present ones.
    // slideOut is the call PanelSlideUpAnim::SlideOut makes on its scaleAnim, offered here by name
    // as well.
    types.define<Pop>("ScaleSizeAlpha")
        .field("playOnActive", &Pop::playOnActive)
        .field("targetTransform", &Pop::targetTransform)
        .field("isAttachedWithTarget", &Pop::isAttachedWithTarget)
        .field("scaleVectorUp", &Pop::scaleVectorUp)
        .range(-100, 100)  // scale factors
        .field("scaleVectorDown", &Pop::scaleVectorDown)
        .range(-100, 100)  // scale factors
        .field("timeToScale", &Pop::timeToScale)
        .range(0, 60)  // seconds
        .field("shouldReset", &Pop::shouldReset)
        .field("shouldRepeat", &Pop::shouldRepeat)
        .field("playOnPause", &Pop::playOnPause)
        .field("orignalScale", &Pop::orignalScale)
        .range(-100, 100)  // scale factors
        .field("shouldDisable", &Pop::shouldDisable)
        .field("shoulDestroy", &Pop::shoulDestroy)
        .field("shouldGoScaleDown", &Pop::shouldGoScaleDown)
        .easeField("tweenType", &Pop::tweenType)
        .easeField("tweenDownType", &Pop::tweenDownType)
        .field("timeToStay", &Pop::timeToStay)
        .range(0, 3600)  // seconds
        .field("shouldChangeAPlha", &Pop::shouldChangeAPlha)
        .field("shouldIncrease", &Pop::shouldIncrease)
        .field("sprite", &Pop::sprite)
        .field("newColor", &Pop::newColor)
        .field("delay", &Pop::delay)
        .range(0, 3600)  // seconds
        .field("isReady", &Pop::isReady)
        .field("isPausePanel", &Pop::isPausePanel)
        .operation("slideOut", &Pop::slideOut);

    using Up = PanelSlideUpAnim;
    // Has no OnComplete operation, unlike the sideways slide, because its closing step is a lambda
    // inside slideTo. Two registered fields do not steer the movement: targetTransform is
    // overwritten at each showing, and isAttachedWithTarget is not read by the component.
    types.define<Up>("PanelSlideUpAnim")
        .field("targetTransform", &Up::targetTransform)
        .field("delayToAnimate", &Up::delayToAnimate)
        .range(0, 3600)  // seconds
        .field("timeToAnimate", &Up::timeToAnimate)
        .range(0, 60)  // seconds
        .easeField("tweenType", &Up::tweenType)
        .field("resetPointY", &Up::resetPointY)
        .range(-1e5, 1e5)  // canvas units
        .field("targetPointY", &Up::targetPointY)
        .range(-1e5, 1e5)  // canvas units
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
    // Each direction has its own ease and its own delay, while timeToTween is the single duration
    // field. startPosition is registered without a range, unlike the reset and target points of
    // the panel slides.
    types.define<Button>("SettingButtonTween")
        .field("target", &Button::target)
        .field("timeToTween", &Button::timeToTween)
        .range(0, 60)  // seconds
        .easeField("tweenType", &Button::tweenType)
        .easeField("tweenTypeUp", &Button::tweenTypeUp)
        .field("startPosition", &Button::startPosition)
        .field("delay", &Button::delay)
        .range(0, 3600)  // seconds
        .field("delayUp", &Button::delayUp)
        .range(0, 3600)  // seconds
        .operation("GoDown", &Button::GoDown)
        .operation("GoUp", &Button::GoUp);
}

// Registers the components that work on scale. Scale factors share the limits -100..100; a
// negative factor mirrors the object, and 0 flattens it to nothing. None of these definitions
// refers to another, so their order is free.
void registerScales(gl::ComponentTypes& types) {
    types.define<ScaleRepeate>("ScaleRepeate")
        .field("scaleVectorUp", &ScaleRepeate::scaleVectorUp)
        .range(-100, 100)  // scale factors
        .field("scaleVectorDown", &ScaleRepeate::scaleVectorDown)
        .range(-100, 100)  // scale factors
        .field("timeToScale", &ScaleRepeate::timeToScale)
        .range(0, 60)  // seconds
        .field("delay", &ScaleRepeate::delay)
        .range(0, 3600)  // seconds
        .field("shouldRepeat", &ScaleRepeate::shouldRepeat)
        .field("shouldDisable", &ScaleRepeate::shouldDisable)
        .easeField("tweenType", &ScaleRepeate::tweenType);

    using Text = TextScaleAnimation;
    // Text is a local short name for TextScaleAnimation here, not gl::Text. Its speed is
    // registered in seconds, so it is a duration and not a rate; delayForScaleDown is limited to
    // 60 seconds, not the 3600 that the other delays allow.
    types.define<Text>("TextScaleAnimation")
        .field("SizeUp", &Text::SizeUp)
        .range(-100, 100)  // scale factors
        .field("SizeDown", &Text::SizeDown)
        .range(-100, 100)  // scale factors
        .field("SizeShake", &Text::SizeShake)
        .range(-100, 100)  // scale factors
        .easeField("tweenSizeType", &Text::tweenSizeType)
        .easeField("tweenShakeType", &Text::tweenShakeType)
        .field("speed", &Text::speed)
        .range(0, 60)  // seconds
        .field("delayForScaleDown", &Text::delayForScaleDown)
        .range(0, 60)  // seconds
        .field("hasHeptic", &Text::hasHeptic);

    // repeateCount starts at -1 because that value means endless repeating; a lower bound of 0
    // would shut it out. timeToShate is the registered spelling and has to stay as it is.
    types.define<UIShake>("UIShake")
        .field("scaleDown", &UIShake::scaleDown)
        .range(-100, 100)  // scale factors
        .field("scaleUp", &UIShake::scaleUp)
        .range(-100, 100)  // scale factors
        .field("timeToShate", &UIShake::timeToShate)
        .range(0, 60)  // seconds
        .field("repeateCount", &UIShake::repeateCount)
        .range(-1, 1000)  // repeats; -1 repeats without end
        .easeField("easeType", &UIShake::easeType)
        .operation("ShakeIt", &UIShake::ShakeIt);

    // speedMin and speedMax are times in seconds too. Each range limits its own field alone, so
    // nothing in this definition keeps speedMin below speedMax.
    types.define<SizeTween>("SizeTween")
        .field("resetVector", &SizeTween::resetVector)
        .range(-100, 100)  // scale factors
        .field("speedMin", &SizeTween::speedMin)
        .range(0, 60)  // seconds
        .field("speedMax", &SizeTween::speedMax)
        .range(0, 60)  // seconds
        .easeField("tweenType", &SizeTween::tweenType)
        .field("myScale", &SizeTween::myScale)
        .range(-100, 100);  // scale factors
}

void registerSpinsAndFades(gl::ComponentTypes& types) {
    // speed is the time one turn takes, so smaller is faster: 0.01 means a hundred turns a second,
    // 3600 one turn an hour. The lower bound stays above 0, unlike the other durations in this
    // file, since a turn taking no time has no rate.
    types.define<RotateTween>("RotateTween")
        .field("speed", &RotateTween::speed)
        .range(0.01, 3600)  // seconds per turn
        .operation("OnPlateMovementSetting", &RotateTween::OnPlateMovementSetting);

    // Here speed is a rate, the reverse of RotateTween: 3600 degrees per second is ten turns a
    // second, and the sign allows both directions.
    types.define<RotateMe>("RotateMe")
        .field("timer", &RotateMe::timer)
        .range(0, 3600)  // seconds
        .field("speed", &RotateMe::speed)
        .range(-3600, 3600);  // degrees per second

    // The one duration sets both the fade and the wait before the image's object is hidden, so the
    // two cannot be tuned apart.
    types.define<Image_Fade>("Image_Fade")
        .field("imgToFade", &Image_Fade::imgToFade)
        .field("duration", &Image_Fade::duration)
        .range(0, 3600);  // seconds

    // A negative Speed moves the dashes backwards. At 60 frames a second the limit of 100 shifts
    // the texture by about 1.67 repeats per frame, which update wraps to 0.67. A _material set by
    // name is replaced at start by the object's own line.
    types.define<AnimateLine>("AnimateLine")
        .field("Speed", &AnimateLine::Speed)
        .range(-100, 100)  // texture repeats per second
        .field("canAnimate", &AnimateLine::canAnimate)
        .field("_material", &AnimateLine::_material);
}

void registerTimersAndToggles(gl::ComponentTypes& types) {
    // Trigger invokes "Disable" by that string, so the operation's name here and the one in
    // Trigger must stay the same. Trigger has to be reachable too, as it is the only way to start
    // the countdown when forceActivation is set.
    types.define<DestroyAfterSeconds>("DestroyAfterSeconds")
        .field("delay", &DestroyAfterSeconds::delay)
        .range(0, 3600)  // seconds
        .field("disableOnly", &DestroyAfterSeconds::disableOnly)
        .field("forceActivation", &DestroyAfterSeconds::forceActivation)
        .operation("Trigger", &DestroyAfterSeconds::Trigger)
        .operation("Disable", &DestroyAfterSeconds::Disable);

    types.define<DestroyIn>("DestroyIn")
        .field("timeToDestroy", &DestroyIn::timeToDestroy)
        .range(0, 3600);  // seconds

    // Behaves like DestroyIn but is a type of its own, so each registered name needs its own
    // definition.
    types.define<Destroy>("Destroy")
        .field("timeToDestroy", &Destroy::timeToDestroy)
        .range(0, 3600);  // seconds

    types.define<ToggleGameObject>("ToggleGameObject")
        .field("targetObject", &ToggleGameObject::targetObject)
        .operation("OnToogle", &ToggleGameObject::OnToogle);
}

}  // namespace

// Call this before anything looks these types up by name. The four groups do not refer to each
// other's types, so only the order inside registerSlides has to be kept. A new motion component
// needs a definition in one of the groups, or it cannot be found by name.
void registerMotionTypes() {
    auto& types = gl::ComponentTypes::instance();
    registerSlides(types);
    registerScales(types);
    registerSpinsAndFades(types);
    registerTimersAndToggles(types);
}

}  // namespace game
