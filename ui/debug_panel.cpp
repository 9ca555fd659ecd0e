/*
 * Carries out the panel's button presses: flags flipped on the engine's DebugView, scene loads,
 * and gifts of keys and coins. The switch states live in that view, so a toggle changes the view
 * first and showSwitches then repaints the buttons from it. Time is held through pausedFrom_: Open
 * fills it, and Close and onDisable both hand the scale back through resumeTime. The frame time
 * text is driven by update and does not depend on the window being open.
 */
#include "ui/debug_panel.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/preference_manager.h"
#include "state/game_registry.h"
#include "state/screens.h"
#include "ui/debug_view.h"
#include "world/box_breaking.h"

#include <cstdio>

namespace game {

namespace {
constexpr const char* kWho = "DebugPanel";
constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 5;
}  // namespace

void DebugPanel::start() {
    showSwitches();
}

void DebugPanel::update() {
    DebugView* v = view();
    const bool on = v && v->showFrameTime;
    gl::Text* text = frameTimeText.get();
    if (!text) return;
    // Touches the object only when its state differs from the flag, not on each frame.
    if (text->sceneObject().activeSelf() != on) text->sceneObject().setActive(on);
    if (!on) return;
    char line[48];
    // A true flag implies a view, so v is not null here. Seconds become milliseconds: 0.0167 shows
    // as 16.7.
    std::snprintf(line, sizeof line, "帧时间 %.1f ms", v->smoothedFrameSeconds() * 1000.0);
    text->setText(line);
}

DebugView* DebugPanel::view() {
    DebugView* v = debugViewOf(engine());
    // update asks for the view each frame, so without this flag a missing view would fill the log.
    if (!v && !missingViewLogged_) {
        gl::logLine("DebugPanel: the engine has no debug view; the switches do nothing");
        missingViewLogged_ = true;
    }
    return v;
}

void DebugPanel::showSwitches() {
    // With no view, the three buttons take the off colour.
    const DebugView* v = debugViewOf(engine());
    auto tint = [](const gl::Ref<gl::Image>& image, bool on) {
        if (gl::Image* i = image.get()) i->setColor(on ? kOnColor : kOffColor);
    };
    tint(collidersSwitch, v && v->showColliders);
    tint(navMeshSwitch, v && v->showNavMesh);
    tint(frameTimeSwitch, v && v->showFrameTime);
}

void DebugPanel::Open() {
    if (gl::SceneObject* p = panel.get()) p->setActive(true);
    // A second Open while time is held must not record the 0 set by the first, or Close would
    // restore 0 and leave the game standing still.
    if (!pausedFrom_) {
        pausedFrom_ = engine().time().timeScale();
        engine().time().setTimeScale(0.0f);
    }
    showSwitches();
}

void DebugPanel::Close() {
    if (gl::SceneObject* p = panel.get()) p->setActive(false);
    resumeTime();
}

void DebugPanel::onDisable() {
    // Destroyed with its scene (a load from the panel) or hidden: the next scene must not
    // start paused.
    resumeTime();
}

void DebugPanel::resumeTime() {
    // Close followed by onDisable restores once; the second call leaves alone a scale set by
    // others in between.
    if (!pausedFrom_) return;
    engine().time().setTimeScale(*pausedFrom_);
    pausedFrom_.reset();
}

void DebugPanel::LoadLevel(int buildIndex) {
    // Both ends are inclusive: 1 and 5 load, 0 and 6 are refused.
    if (buildIndex < kFirstLevel || buildIndex > kLastLevel) {
        gl::logLine(gl::concat("DebugPanel: level ", buildIndex, " is not one of ", kFirstLevel,
                               "..", kLastLevel, "; nothing loaded"));
        return;
    }
    engine().loadScene(buildIndex);
}

void DebugPanel::LoadSceneByName(const std::string& sceneName) {
    // The engine logs a name that is not in the build list and loads nothing.
    engine().loadScene(sceneName);
}

void DebugPanel::ToggleColliders() {
    if (DebugView* v = view()) v->showColliders = !v->showColliders;
    showSwitches();
}

void DebugPanel::ToggleNavMesh() {
    if (DebugView* v = view()) v->showNavMesh = !v->showNavMesh;
    showSwitches();
}

void DebugPanel::ToggleFrameTime() {
    if (DebugView* v = view()) v->showFrameTime = !v->showFrameTime;
    showSwitches();
}

void DebugPanel::GiveThreeKeys() {
    // Passes the maximum itself, without reading the keys already held.
    PreferenceManager::CollectedKeys(PreferenceManager::kMaxCollectedKeys);
    // Outside a level (the splash) there is no HUD to show them.
    if (Hud* screen = registryOf(*this).hud()) screen->UpdateKeys();
}

void DebugPanel::GiveCoins() {
    // Zero and negative amounts stop here, before any credit is made.
    if (coinsToGive < 1) {
        gl::logLine(gl::concat("DebugPanel: coinsToGive ", coinsToGive, " gives nothing"));
        return;
    }
    box_breaking::creditCoins(*this, kWho, coinsToGive);
}

}  // namespace game
