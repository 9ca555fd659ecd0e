#pragma once
// The pause panel over a frozen game: time stands still (scale 0) while it shows, its own motion
// runs in real time, and Resume counts 3-2-1 in real seconds before time runs again, so the
// player is never hit while finding the finger. Resuming puts back the time scale that was in
// force when the game paused (the tutorial's hold at 0, the stomp's slow motion), never a plain
// 1. While it shows or counts down, taps do not play (GameManager.isPaused) and the stomp's
// slow-motion recovery waits (it is a time-scale holder).
#include "platform/core/object.h"
#include "platform/ui/text.h"  // complete, so the text field can be registered
#include "state/time_scale_hold.h"

namespace gl {
class SceneObject;
}

namespace game {

class SettingsPanel;

class PauseMenu : public TimeScaleHolder {
public:
    gl::Ref<gl::SceneObject> panel;    // the panel with its buttons
    gl::Ref<gl::SceneObject> blocker;  // full-screen shade that keeps taps off the game
    gl::Ref<gl::Text> countdownText;   // the 3-2-1 after Resume
    gl::Ref<SettingsPanel> settings;   // opened by the Settings button; none: the button is idle
    // Real seconds (0..10) counted down after Resume before time runs again.
    float countdownSeconds = 3.0f;
    // Real seconds (>= 0) the panel takes to pop up to full size; 0 shows it at once.
    float popSeconds = 0.25f;
    static constexpr float kPopFrom = 0.85f;  // the panel's scale when the pop starts

    // Opens the panel (Escape, P, the window losing focus, the phone's back or home). Only while
    // the level plays; pausing again while counting down shows the panel again.
    void Pause();
    // Hides the panel and counts down; then the time scale in force at the pause returns.
    void Resume();
    // Plays this level again from its start.
    void Restart();
    void OpenSettings();
    // Ends the program.
    void Quit();

    bool isPaused() const { return paused_; }
    bool isCountingDown() const { return counting_; }
    bool panelShows() const;
    float timeScaleAtPause() const { return resumeScale_; }
    bool holdsTimeScale() const override { return paused_; }

protected:
    void start() override;
    void update() override;

private:
    void setPaused(bool paused);
    void showPanel();
    void showCountdown();
    bool paused_ = false;
    bool counting_ = false;
    float resumeScale_ = 1.0f;
    float countdownLeft_ = 0.0f;
};

}  // namespace game
