/*
 * Holds a graphic's colour and runs its alpha cross-fade. crossFadeAlpha records the fade and
 * registers the graphic with the interface system; advanceFade then moves fadeAlpha_ on by each
 * time step until it returns false. drawColor multiplies the result into the alpha, leaving color_
 * itself unchanged.
 */
#include "platform/ui/graphic.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

#include <algorithm>

namespace gl {

void Graphic::setColor(const Color& color) {
    if (!isFinite(color.r) || !isFinite(color.g) || !isFinite(color.b) || !isFinite(color.a)) {
        logLine(concat("ui: '", sceneObject().name(), "': colour is not a number, ignored"));
        return;
    }
    color_ = color;
}

void Graphic::crossFadeAlpha(float alpha, float seconds, bool ignoreTimeScale) {
    if (!isFinite(alpha) || !isFinite(seconds)) {
        logLine(concat("ui: '", sceneObject().name(), "': cross-fade to ", alpha, " over ", seconds,
                       " s refused"));
        return;
    }
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (seconds <= 0.0f) {
        fadeAlpha_ = alpha;
        // Also stops a running fade, which would otherwise overwrite this alpha on its next step.
        fading_ = false;
        return;
    }
    // Starts from the alpha reached so far, so replacing a fade midway causes no jump.
    fadeFrom_ = fadeAlpha_;
    fadeTo_ = alpha;
    fadeDuration_ = seconds;
    fadeElapsed_ = 0.0;
    fadeRealTime_ = ignoreTimeScale;
    if (UiSystem* ui = engine().system<UiSystem>()) {
        fading_ = true;
        ui->trackFade(*this);
    } else {
        logLine(concat("ui: '", sceneObject().name(),
                       "': no interface system to run the cross-fade, alpha set at once"));
        fadeAlpha_ = alpha;
        fading_ = false;
    }
}

bool Graphic::advanceFade(float gameSeconds, float realSeconds) {
    if (!fading_) return false;
    fadeElapsed_ += fadeRealTime_ ? realSeconds : gameSeconds;
    // A hair of slack so that ten steps of 0.1 s end a 1 s fade on the tenth step.
    if (fadeElapsed_ + 1e-5 >= fadeDuration_) {
        // Lands on the exact target, whatever the last step overshot.
        fadeAlpha_ = fadeTo_;
        fading_ = false;
        return false;
    }
    const float t = float(fadeElapsed_ / fadeDuration_);
    // Fading 1 to 0 over 2 s, 0.5 s in: t is 0.25 and the alpha 0.75.
    fadeAlpha_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
    return true;
}

Color Graphic::drawColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b,
            color_.a * tint_.a * fadeAlpha_};
}

RectTransform* Graphic::rectTransform() const {
    return sceneObject().getComponent<RectTransform>();
}

}  // namespace gl
