#pragma once
// The in-game HUD: health, coin bank, key icon, score, combo text and badge, the level progress
// bar with its tip marker, the tap marker, and the stomp button's handler. Every value change is
// shown with the same pulse: the element swells to 1.3 and back with the shake ease and, for a
// text, is tinted until the pulse ends.
#include "platform/core/component.h"
#include "platform/core/component_types.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "state/screens.h"

#include <functional>
#include <string>
#include <vector>

namespace gl {
class Camera;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace gl

namespace game {

class ProgressBar;

class GamePlayScreen : public Hud {
public:
    // Content's own text; nothing here writes it.
    gl::Ref<gl::Text> progressCongratulatoruText;
    gl::Ref<gl::Text> healthBarText;
    gl::Ref<gl::Text> coinsText;
    gl::Ref<gl::Image> keysImage;
    gl::Ref<ProgressBar> levelProgressBar;
    // Enabled by the level state on the first combo step.
    gl::Ref<gl::Text> comboMultiplier;
    gl::Ref<gl::Text> currentScoreText;
    // Where floating score texts fly to, and where the level state parents them.
    gl::Ref<gl::SceneObject> scoreTextTarget;
    gl::Ref<gl::SceneObject> scoreTextParent;
    gl::TemplateRef scoreTextPrefab;  // a template carrying a DeathScoreText
    // Sits at the tip of the progress fill.
    gl::Ref<gl::RectTransform> tipMarket;
    gl::Ref<gl::RectTransform> tapPointer;
    // Added to the pointer position, in screen pixels (x, y); z is the distance from `cam` in
    // world units at which the camera converts the point.
    gl::Vec3 pointerOffset{0.0f};
    gl::Ref<gl::Camera> cam;
    gl::Ref<gl::Image> multiplierImage;
    // Sprite names, one per combo step; the first is "no combo".
    std::vector<std::string> multiplierImagesList;
    int currentMultiImageIndex = 0;  // index into multiplierImagesList, 0..count-1

    // Seconds and peak scale of the two legs of a pulse.
    static constexpr float kPulseUpSeconds = 0.3f;
    static constexpr float kPulseDownSeconds = 0.1f;
    static constexpr float kPulseScale = 1.3f;

    void UpdateCoinText(float value, bool shouldShake) override;
    void UpdateKeys() override;
    void UpdateHealthBar(float value, bool shouldShake, bool Increase) override;
    void UpdateLevelProgressBar(float progress) override;
    void FlashProgressBar() override;
    void OnComboChanged(std::string comboString, bool shouldShake);
    void OnComboChangedSprite(bool ShouldReset) override;
    void SetTapPointerPosition() override;
    void DisableTapPointer() override;
    void ShowComboMultiplier() override;
    void ShowScoreText(const std::string& text, gl::Vec3 worldPos) override;
    void OnStomp();

protected:
    void start() override;

private:
    // Swell (0.3 s) then shrink (0.1 s) with the shake ease on `object`; `atPeak` runs between
    // the two legs, `atEnd` after the second. Callbacks end quietly with `object`.
    void pulse(gl::SceneObject& object, std::function<void()> atPeak, std::function<void()> atEnd);
    // A tinted text that pulses and turns white when the pulse ends (the coin and health texts).
    void pulseText(gl::Text& text, const gl::Color& tint, const std::string& shown);
    void showBadgeSprite(int index);
};

}  // namespace game
