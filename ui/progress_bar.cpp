/*
 * Moves the displayed fill towards a target and shakes the bar on request. SetProgressBar stores
 * the target in fillAmount and raises canFill; update then steps the filler image until both read
 * as the same whole percent, and lowers the flag. The shown fraction lives in the image itself, so
 * each step starts from what the image reports. Shakes run as tweens on the bar's object and leave
 * the fill alone.
 */
#include "ui/progress_bar.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/services/haptics.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/outside_services.h"
#include "services/preference_manager.h"
#include "state/systems.h"
#include "state/ui_manager.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Whole percent, halves to the even neighbour (the default rounding mode): 12.5 -> 12.
float roundedPercent(float fraction) {
    return std::nearbyint(fraction * 100.0f);
}

}  // namespace

void ProgressBar::onEnable() {
    currentScale = transform().localScale();
    canFill = false;
    showFill(startingProgress);
    UiManager::OnLevelReset.subscribe(this, &ProgressBar::OnReset);
}

void ProgressBar::onDisable() {
    UiManager::OnLevelReset.unsubscribe(this, &ProgressBar::OnReset);
}

// The target drops to 0 while the image shows startingProgress; with canFill lowered, the bar
// rests there instead of easing down to 0.
void ProgressBar::OnReset() {
    canFill = false;
    fillAmount = 0.0f;
    showFill(startingProgress);
}

void ProgressBar::SetProgressBar(float amount) {
    // NaN compares unequal to every percent, so update would never stop, and each step would write
    // NaN into the image.
    if (!std::isfinite(amount)) {
        gl::logLine(gl::concat("ProgressBar: target fill ", gl::formatGeneral(amount),
                               " is not a number; kept ", gl::formatGeneral(fillAmount)));
        return;
    }
    fillAmount = amount;
    canFill = true;
}

// Returns the target, not the displayed fill, which lags behind it while the bar is moving.
float ProgressBar::GetCurrentProgress() {
    return fillAmount;
}

void ProgressBar::showFill(float amount) {
    if (progressBarFiller)
        progressBarFiller->setFillAmount(amount);
    else
        gl::logLine("ProgressBar: progressBarFiller is not set; the fill is not shown");
}

void ProgressBar::tick() {
    if (PreferenceManager::CanVibrate() != 1 || !hasHaptic) return;
    OutsideServices* services = outsideServices(*this);
    if (services && services->haptics) services->haptics->light();
}

void ProgressBar::update() {
    if (!canFill) return;
    if (!progressBarFiller) {
        gl::logLine("ProgressBar: progressBarFiller is not set; the fill stops");
        canFill = false;
        return;
    }
    const float shown = progressBarFiller->fillAmount();
    const float factor = std::clamp(speed, 0.0f, 1.0f);
    // With speed 0.1, a target of 0.5 and an empty bar, the frames show 0.05, 0.095, 0.1355 and so
    // on. The steps keep shrinking, hence the whole-percent test below instead of a test for
    // equality.
    const float next = shown + (fillAmount - shown) * factor;
    progressBarFiller->setFillAmount(next);
    tick();
    // Stops where it is, possibly up to half a percent short: close enough to read as there.
    if (roundedPercent(progressBarFiller->fillAmount()) == roundedPercent(fillAmount))
        canFill = false;
}

void ProgressBar::ShakeOnDecrease() {
    gl::TweenSystem& tweens = systemOf<gl::TweenSystem>(*this);
    gl::SceneObject& bar = sceneObject();
    // Cancelling skips the completion that restores the scale, so it is put back by hand;
    // otherwise a new swell would start from a half-grown bar.
    transform().setLocalScale(currentScale);
    tweens.cancel(bar);  // an earlier shake and its blinks end without their completions

    gl::Ref<ProgressBar> self(this);
    tweens.scaleLocal(bar, currentScale * kShakeScale, kShakeLegSeconds)
        .pingPong(kShakeCycles)
        .ease(shakeOnDecreaseEase)
        .onComplete([self] {
            if (self) self->transform().setLocalScale(self->currentScale);
        });

    gl::Ref<gl::Image> image = ImageToFlash;
    tweens
        .value(bar, gl::Color{0, 0, 0, 0}, gl::Color::red(), kFlashLegSeconds,
               [image](const gl::Color& c) {
                   if (image) image->setColor(c);
               })
        .pingPong(kShakeCycles);
    gl::Ref<gl::Text> text = TextToFlash;
    tweens
        .value(bar, gl::Color::white(), gl::Color::red(), kFlashLegSeconds,
               [text](const gl::Color& c) {
                   if (text) text->setColor(c);
               })
        .pingPong(kShakeCycles);
}

}  // namespace game
