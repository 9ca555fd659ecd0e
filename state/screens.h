#pragma once
// The screens as the game below the interface drives them. The interface folder implements
// them (GamePlayScreen is the Hud, GameOverScreen the EndScreen); the level state, the legs and
// the level objects call them through the interface manager's fields without knowing the
// interface classes.
#include "platform/core/component.h"
#include "platform/core/math.h"

#include <string>

namespace game {

// The in-game HUD.
class Hud : public gl::Component {
public:
    virtual void UpdateCoinText(float value, bool shouldShake) = 0;
    // Shows the key indicator when keys are saved.
    virtual void UpdateKeys() = 0;
    virtual void UpdateHealthBar(float value, bool shouldShake, bool Increase) = 0;
    // progress 0..1
    virtual void UpdateLevelProgressBar(float progress) = 0;
    virtual void FlashProgressBar() = 0;
    virtual void OnComboChangedSprite(bool ShouldReset) = 0;
    virtual void SetTapPointerPosition() = 0;
    virtual void DisableTapPointer() = 0;
    // The combo text appears with the first combo step.
    virtual void ShowComboMultiplier() = 0;
    // A floating score text ("+3", "-2") made where `worldPos` shows on screen; nothing when
    // the HUD has no floating texts.
    virtual void ShowScoreText(const std::string& text, gl::Vec3 worldPos) = 0;
};

// The end screen of a regular level: rates the run, with the way on only for a level won.
class EndScreen : public gl::Component {
public:
    virtual void OnGameOver() = 0;
};

}  // namespace game
