#pragma once
// Base of everything the interface draws (images, texts): a colour, whether it catches the
// pointer, and the fade multiplier of an alpha cross-fade. What is drawn is
// colour x tint (a button's pressed look) x fade alpha.
#include "platform/core/component.h"
#include "platform/tween/tween_targets.h"
#include "platform/ui/rect_layout.h"

namespace gl {

class RectTransform;
class UiSystem;

class Graphic : public Component, public TweenColorTarget {
public:
    const Color& color() const { return color_; }
    void setColor(const Color& color);  // refused (logged) when a channel is not a number
    // Off: the pointer passes through to whatever is under it.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    // Fades the fade multiplier from its current value to `alpha` (0..1) over `seconds`, in game
    // time, or in real time when `ignoreTimeScale` (it then runs while the game is paused).
    // A new fade replaces a running one; 0 seconds sets it at once.
    void crossFadeAlpha(float alpha, float seconds, bool ignoreTimeScale);
    float fadeAlpha() const { return fadeAlpha_; }
    bool isFading() const { return fading_; }

    // Set by a selectable that uses this graphic for its look.
    void setTint(const Color& tint) { tint_ = tint; }
    const Color& tint() const { return tint_; }
    Color drawColor() const;

    RectTransform* rectTransform() const;

    Color tweenColor() const override { return color_; }
    void setTweenColor(const Color& color) override { setColor(color); }

    // Interface system only: adds this graphic's quads for its placement this frame.
    virtual void emit(UiSystem& ui, const RectLayout& layout) = 0;
    // Advances the fade; false once it has ended.
    bool advanceFade(float gameSeconds, float realSeconds);

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
    float fadeAlpha_ = 1.0f;
    float fadeFrom_ = 1.0f;
    float fadeTo_ = 1.0f;
    double fadeDuration_ = 0.0;
    double fadeElapsed_ = 0.0;
    bool fadeRealTime_ = false;
    bool fading_ = false;
};

}  // namespace gl
