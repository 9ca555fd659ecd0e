#pragma once
// The HUD's level progress bar: a filled image that eases towards the target fraction a little
// each frame, and a swell-and-blink shake when points are taken away. It returns to its
// starting fill when the level is reset.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/tween/ease.h"

namespace gl {
class Image;
class Text;
}  // namespace gl

namespace game {

class ProgressBar : public gl::Component {
public:
    // Fraction (0..1) of the remaining distance covered each frame; not scaled by frame time.
    float speed = 0.0f;
    // Fill (0..1) shown when the bar is enabled or reset.
    float startingProgress = 0.0f;
    // A filled image; its fill amount is the displayed fraction.
    gl::Ref<gl::Image> progressBarFiller;
    // A light haptic tick on every frame the fill moves (when vibration is on).
    bool hasHaptic = false;
    float fillAmount = 0.0f;  // the target fraction, 0..1
    bool canFill = false;     // the displayed fill is moving towards the target
    gl::Ease shakeOnDecreaseEase = gl::Ease::Linear;
    gl::Ref<gl::Image> ImageToFlash;  // blinks between transparent and red during a shake
    gl::Ref<gl::Text> TextToFlash;    // blinks between white and red during a shake
    gl::Vec3 currentScale{0.0f};      // the bar's local scale when enabled; a shake returns to it

    static constexpr float kShakeScale = 1.3f;
    static constexpr float kShakeLegSeconds = 0.15f;
    static constexpr float kFlashLegSeconds = 0.05f;
    static constexpr int kShakeCycles = 3;

    void SetProgressBar(float amount);
    void ShakeOnDecrease();
    float GetCurrentProgress();
    void OnReset();

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void showFill(float amount);
    void tick();
};

}  // namespace game
