/*
 * Keeps the in-game display up to date: coins, health, level progress, the combo text and its
 * badge, the tap marker and floating score texts. Callers push new values in, and a widget that is
 * not set costs only its own update. Animated changes go through pulse, which swells an object and
 * shrinks it back, with one callback at the peak and one at the end. Coins and health cancel a
 * running pulse before starting another, while combo text and badge let pulses overlap. Stomp
 * presses are passed on to the legs and the camera zoom.
 */
#include "ui/game_play_screen.h"

#include "legs/cam_zoom_effect.h"
#include "legs/legs_registry.h"
#include "legs/steping_input_controller.h"
#include "platform/content/content_library.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "services/fb_manager.h"
#include "services/preference_manager.h"
#include "state/game_manager.h"
#include "state/game_registry.h"
#include "state/systems.h"
#include "ui/death_score_text.h"
#include "ui/progress_bar.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Caps the displayed number only: a health of 120 reads 100, while values below the cap, negative
// ones included, are shown as they are.
constexpr float kMaxShownHealth = 100.0f;

void logMissing(const char* what) {
    gl::logLine(gl::concat("GamePlayScreen: ", what, " is not set; the update is skipped"));
}

// A number the HUD shows must be a number; a NaN or infinity from a caller is reported.
bool finiteOrLogged(float value, const char* operation) {
    // Callers check before they touch a widget, so a refused value leaves the display as it was.
    if (std::isfinite(value)) return true;
    gl::logLine(gl::concat("GamePlayScreen: ", operation, " got a value that is not a number (",
                           gl::formatGeneral(value), "); ignored"));
    return false;
}

}  // namespace

void GamePlayScreen::start() {
    // Shows the saved bank without a pulse, since nothing has been earned yet.
    UpdateCoinText(float(PreferenceManager::TotalCoins()), false);
    currentMultiImageIndex = 0;
    OnComboChangedSprite(true);
}

// Runs two tweens in a row, the second started from the first one's completion. Either callback
// may be empty. Both run later, when the widgets may be gone, so they must hold what they use
// through a Ref and check it.
void GamePlayScreen::pulse(gl::SceneObject& object, std::function<void()> atPeak,
                           std::function<void()> atEnd) {
    // The tween system outlives every tween it runs, so its callbacks may hold it plainly.
    gl::TweenSystem* tweens = &systemOf<gl::TweenSystem>(*this);
    gl::Ref<gl::SceneObject> target(object);
    tweens->scaleLocal(object, gl::Vec3(kPulseScale), kPulseUpSeconds)
        .ease(gl::Ease::Shake)
        .onComplete([tweens, target, atPeak = std::move(atPeak), atEnd = std::move(atEnd)] {
            if (atPeak) atPeak();
            // The object can be destroyed during the swell or by atPeak itself; then there is no
            // way back down and atEnd does not run.
            if (!target) return;
            tweens->scaleLocal(*target, gl::Vec3(1.0f), kPulseDownSeconds)
                .ease(gl::Ease::Shake)
                .onComplete(atEnd);
        });
}

void GamePlayScreen::pulseText(gl::Text& text, const gl::Color& tint, const std::string& shown) {
    // Cancelling comes first: the end callback of an older pulse would turn the text white in the
    // middle of this one. The new value shows at once, and only the tint waits for the end.
    systemOf<gl::TweenSystem>(*this).cancel(text.sceneObject());
    text.setColor(tint);
    text.setText(shown);
    gl::Ref<gl::Text> ref(text);
    pulse(text.sceneObject(), nullptr, [ref] {
        if (ref) ref->setColor(gl::Color::white());
    });
}

void GamePlayScreen::UpdateCoinText(float value, bool shouldShake) {
    if (!coinsText) return logMissing("coinsText");
    if (!finiteOrLogged(value, "UpdateCoinText")) return;
    // A pulse cut off midway leaves the text enlarged, so the scale goes back to 1 before a new
    // one starts.
    coinsText->transform().setLocalScale(gl::Vec3(1.0f));
    if (!shouldShake) {
        coinsText->setText(gl::formatGeneral(value));
        return;
    }
    pulseText(*coinsText, gl::Color::green(), gl::formatGeneral(value));
}

void GamePlayScreen::UpdateKeys() {
    if (!keysImage) return logMissing("keysImage");
    // No count is shown here; the image simply appears, and repeated calls change nothing more.
    keysImage->sceneObject().setActive(true);
}

void GamePlayScreen::UpdateHealthBar(float value, bool shouldShake, bool Increase) {
    if (!healthBarText) return logMissing("healthBarText");
    if (!finiteOrLogged(value, "UpdateHealthBar")) return;
    // The cap affects this text alone; the caller's health value is untouched.
    const std::string shown = gl::formatGeneral(std::min(value, kMaxShownHealth));
    healthBarText->transform().setLocalScale(gl::Vec3(1.0f));
    if (shouldShake)
        pulseText(*healthBarText, Increase ? gl::Color::green() : gl::Color::red(), shown);
    else
        healthBarText->setText(shown);
}

void GamePlayScreen::UpdateLevelProgressBar(float progress) {
    // Checked before both the bar and the marker, as a NaN would otherwise end up in the marker's
    // anchors.
    if (!finiteOrLogged(progress, "UpdateLevelProgressBar")) return;
    if (levelProgressBar)
        levelProgressBar->SetProgressBar(progress);
    else
        logMissing("levelProgressBar");
    // The marker jumps to the new fraction at once while the fill catches up.
    if (!tipMarket) return logMissing("tipMarket");
    // Both anchors get the same x, so the marker sits at that fraction of its parent's width: 0.25
    // puts it a quarter of the way along. The y anchors are kept.
    tipMarket->setAnchors({progress, tipMarket->anchorMin().y},
                          {progress, tipMarket->anchorMax().y});
    // Clears any offset left from the layout, so the anchors alone decide the place.
    tipMarket->setAnchoredPosition({0.0f, 0.0f});
}

void GamePlayScreen::FlashProgressBar() {
    if (!levelProgressBar) return logMissing("levelProgressBar");
    levelProgressBar->ShakeOnDecrease();
}

void GamePlayScreen::OnComboChanged(std::string comboString, bool shouldShake) {
    if (!comboMultiplier) return logMissing("comboMultiplier");
    // The comparison is with the text on show, which is still the old one until a running pulse
    // reaches its peak. An unchanged text is set again without a pulse or a tint.
    if (comboString == comboMultiplier->text() || !shouldShake) {
        comboMultiplier->setText(std::move(comboString));
        return;
    }
    // The new text shows from the peak of the pulse on; earlier pulses keep running.
    comboMultiplier->setColor(gl::Color::red());
    gl::Ref<gl::Text> text(*comboMultiplier);
    pulse(
        comboMultiplier->sceneObject(),
        [text, comboString = std::move(comboString)] {
            if (text) text->setText(comboString);
        },
        [text] {
            if (text) text->setColor(gl::Color::white());
        });
}

void GamePlayScreen::showBadgeSprite(int index) {
    if (!multiplierImage) return logMissing("multiplierImage");
    // An index outside the list, which includes 0 when the list is empty, keeps the current badge.
    if (index < 0 || index >= int(multiplierImagesList.size())) return;
    auto sprite = systemOf<gl::UiSystem>(*this).sprites().get(multiplierImagesList[size_t(index)]);
    if (sprite) multiplierImage->setSprite(std::move(sprite));  // an unknown name keeps the badge
}

void GamePlayScreen::OnComboChangedSprite(bool ShouldReset) {
    // A reset takes effect at once and without a pulse, unlike a step forward.
    if (ShouldReset) {
        currentMultiImageIndex = 0;
        showBadgeSprite(0);
        return;
    }
    // Without the image there is nothing to pulse, so the index does not advance either.
    if (!multiplierImage) return logMissing("multiplierImage");
    // Each call advances one step when its own swell peaks, however far the multiplier moved.
    gl::Ref<GamePlayScreen> self(this);
    pulse(
        multiplierImage->sceneObject(),
        [self] {
            if (!self) return;
            const int count = int(self->multiplierImagesList.size());
            // Stops at the last sprite: with four sprites, index 3 would become 4 and is held at
            // 3.
            self->currentMultiImageIndex = std::min(self->currentMultiImageIndex + 1, count - 1);
            // With no sprites there is nothing to index: stay on 0 rather than go negative.
            self->currentMultiImageIndex = std::max(self->currentMultiImageIndex, 0);
            self->showBadgeSprite(self->currentMultiImageIndex);
        },
        nullptr);
}

void GamePlayScreen::SetTapPointerPosition() {
    if (!tapPointer) return logMissing("tapPointer");
    tapPointer->sceneObject().setActive(true);
    const gl::Vec2 pointer = input().pointerPosition();
    // Only x and y of the sum are used below, so the offset's z does not move the marker.
    const gl::Vec3 screenPoint = gl::Vec3(pointer.x, pointer.y, 0.0f) + pointerOffset;
    // The interface is laid out in screen space, so the marker goes straight to the offset
    // screen point; the camera's world point at depth z would project back onto the same pixel.
    tapPointer->setScreenPosition({screenPoint.x, screenPoint.y});
}

void GamePlayScreen::DisableTapPointer() {
    if (!tapPointer) return logMissing("tapPointer");
    tapPointer->sceneObject().setActive(false);
}

void GamePlayScreen::OnStomp() {
    const GameRegistry& registry = registryOf(*this);
    // Without the references nothing below runs, the analytics event included.
    if (!registry.references()) return logMissing("the registry (ReferenceManager)");
    if (FBManager* analytics = registry.analytics()) analytics->FBStompPressedEvent();
    // Legs and zoom are looked up separately, so a missing one is logged and the other still
    // responds.
    if (StepingInputController* legs = legsInputOf(registry))
        legs->OnStomp();
    else
        logMissing("the stepping controller (gameManager.inputController)");
    if (CamZoomEffect* zoom = stompZoomOf(registry))
        zoom->OnStomp();
    else
        logMissing("the stomp zoom (CamZoomEffect)");
}

void GamePlayScreen::ShowComboMultiplier() {
    // Switches the text component on, not its object, and skips the call when it is already on.
    if (comboMultiplier && !comboMultiplier->enabled()) comboMultiplier->setEnabled(true);
}

// Makes a copy of the prefab, fills in its text, then places it over worldPos. The copy's own
// DeathScoreText does the rest: it flies to the score display and destroys the copy on arrival.
void GamePlayScreen::ShowScoreText(const std::string& text, gl::Vec3 worldPos) {
    if (scoreTextPrefab.empty()) return;  // a HUD without floating texts
    auto* library = engine().system<gl::ContentLibrary>();
    if (!library) {
        gl::logLine("GamePlayScreen: no content library; the floating score text is skipped");
        return;
    }
    gl::SceneObject* copy = library->instantiate(scoreTextPrefab, scoreTextParent.get());
    if (!copy) return;  // the library logged why
    DeathScoreText* scoreText = copy->getComponent<DeathScoreText>();
    if (scoreText && scoreText->myText)
        scoreText->myText->setText(text);
    else
        gl::logLine(gl::concat("GamePlayScreen: the score text copy \"", copy->name(),
                               "\" has no DeathScoreText with a text; it shows nothing"));
    GameManager* game = registryOf(*this).gameManager();
    // The camera is needed only for placing, so by now the copy exists with its text and stays in
    // the scene.
    if (!game || !game->camera) {
        gl::logLine("GamePlayScreen: no gameplay camera; the score text stays where it was made");
        return;
    }
    // The kill happened in the world but the copy lives on the interface, so the point is
    // projected first. A copy with a RectTransform takes x and y; a copy without one takes the
    // whole screen point as its position.
    const gl::Vec3 screen = game->camera->worldToScreenPoint(worldPos);
    if (auto* rect = copy->getComponent<gl::RectTransform>())
        rect->setScreenPosition(gl::Vec2(screen.x, screen.y));
    else
        copy->transform().setPosition(screen);
}

}  // namespace game
