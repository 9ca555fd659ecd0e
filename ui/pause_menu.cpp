#include "ui/pause_menu.h"

#include "legs/cam_zoom_effect.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/tween/tween_system.h"
#include "state/game_manager.h"
#include "state/game_registry.h"
#include "state/ui_manager.h"
#include "ui/settings_panel.h"

#include <algorithm>
#include <cmath>

namespace game {

void PauseMenu::start() {
    if (panel) panel->setActive(false);
    if (blocker) blocker->setActive(false);
    if (countdownText) countdownText->setText("");
}

bool PauseMenu::panelShows() const {
    return panel && panel->activeSelf();
}

void PauseMenu::setPaused(bool paused) {
    paused_ = paused;
    if (GameManager* game = registryOf(*this).gameManager()) game->isPaused = paused;
}

void PauseMenu::Pause() {
    // A pause during the countdown only brings the panel back. The clock already stands at 0 here,
    // so reading it again would overwrite resumeScale_ with 0 and the game would stay frozen after
    // the next Resume.
    if (counting_) {
        counting_ = false;
        if (countdownText) countdownText->setText("");
        showPanel();
        return;
    }
    if (paused_) return;
    GameManager* game = registryOf(*this).gameManager();
    if (!game || !game->isGameRunning) return;  // nothing plays that a pause would stop
    gl::Time& clock = engine().time();
    resumeScale_ = clock.timeScale();
    clock.setTimeScale(0.0f);
    setPaused(true);
    if (blocker) blocker->setActive(true);
    showPanel();
}

void PauseMenu::showPanel() {
    if (!panel) return;
    panel->setActive(true);
    // The panel pops in real time: the game's time stands still under it.
    auto* tweens = engine().system<gl::TweenSystem>();
    if (!tweens || !(popSeconds > 0.0f)) return;
    tweens->cancel(*panel);
    panel->transform().setLocalScale(gl::Vec3(kPopFrom));
    tweens->scaleLocal(*panel, gl::Vec3(1.0f), popSeconds).ease(gl::Ease::OutBack).realTime();
}

void PauseMenu::Resume() {
    if (!paused_ || counting_) return;
    // If closing runs the callback from OpenSettings, counting_ is still false and the panel comes
    // back; hiding it afterwards makes sure the countdown runs without it.
    if (settings && settings->isOpen()) settings->Close();
    if (panel) panel->setActive(false);
    counting_ = true;
    countdownLeft_ = std::clamp(countdownSeconds, 0.0f, 10.0f);
    showCountdown();
}

// Rounds up, so the last second still reads 1: 3.0 and 2.4 show 3, 0.2 shows 1, and 0 or less
// clears the text.
void PauseMenu::showCountdown() {
    if (countdownText)
        countdownText->setText(
            countdownLeft_ > 0.0f ? std::to_string(int(std::ceil(countdownLeft_))) : "");
}

void PauseMenu::update() {
    if (!paused_) return;
    gl::Time& clock = engine().time();
    // Nothing else may start time while the game stands paused.
    if (clock.timeScale() != 0.0f) clock.setTimeScale(0.0f);
    if (!counting_) return;
    countdownLeft_ -= float(clock.unscaledDeltaTime());
    showCountdown();
    if (countdownLeft_ > 0.0f) return;
    counting_ = false;
    setPaused(false);
    if (blocker) blocker->setActive(false);
    clock.setTimeScale(resumeScale_);
}

void PauseMenu::Restart() {
    // What resets with the level (the progress bar, the cutting lines) hears it before the
    // scene goes.
    UiManager::OnLevelReset.raise();
    // The new level starts at full speed; a stomp's slow motion stays behind with this one.
    setPaused(false);
    gl::Time& clock = engine().time();
    clock.setTimeScale(1.0f);
    clock.setFixedDeltaTime(CamZoomEffect::kNormalPhysicsStep);
    engine().loadScene(engine().activeSceneName());
}

void PauseMenu::OpenSettings() {
    if (!settings) {
        gl::logLine("PauseMenu: settings is not set; the Settings button does nothing");
        return;
    }
    if (panel) panel->setActive(false);
    gl::Ref<PauseMenu> self(this);
    settings->Open([self] {
        if (self && self->paused_ && !self->counting_) self->showPanel();
    });
}

void PauseMenu::Quit() {
    engine().requestQuit();
}

}  // namespace game
