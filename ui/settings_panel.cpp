/*
 * Lets the player change saved settings while the game stands still. The preference store holds
 * the state: a row's method writes the new value there, pushes it to the running audio, layout,
 * translation or renderer where one needs telling, and ends in ShowValues, which reads the store
 * again. Open and Close work as a pair around the clock, since the time scale saved by the first
 * is put back by the second.
 */
#include "ui/settings_panel.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"
#include "services/audio_manager.h"
#include "services/preference_manager.h"
#include "ui/left_hand_mirror.h"

#include <string>

namespace game {

namespace {

using Prefs = PreferenceManager;

// Anything but exactly 1 counts as off, so 1 gives 0, while 0 or a stray 7 gives 1; onOff reads
// flags the same way.
int flipped(int flag) {
    return flag == 1 ? 0 : 1;
}

void show(const gl::Ref<gl::Text>& text, const char* value) {
    if (text) text->setText(value);
}

// The texts are the Chinese ones; the interface shows them in the chosen language.
const char* onOff(int flag) {
    return flag == 1 ? "开" : "关";
}

}  // namespace

void SettingsPanel::start() {
    // The splash has no registry to bind the store; without it a choice made there would live
    // only in memory and be gone at the first level.
    PreferenceManager::attach(engine());
    // A callback already held means Open ran before this start; hiding the panel then would leave
    // the clock stopped with nothing on screen.
    if (panel && !onClose_) panel->setActive(false);
    ShowValues();
}

bool SettingsPanel::isOpen() const {
    return panel && panel->activeSelf();
}

void SettingsPanel::Open(std::function<void()> onClose) {
    // A second Open would save the stopped clock's 0 as scaleBefore_, and Close would then leave
    // the game frozen.
    if (isOpen()) return;
    onClose_ = std::move(onClose);
    gl::Time& clock = engine().time();
    scaleBefore_ = clock.timeScale();
    clock.setTimeScale(0.0f);
    ShowValues();
    if (panel) panel->setActive(true);
}

void SettingsPanel::Close() {
    if (!isOpen()) return;
    panel->setActive(false);
    engine().time().setTimeScale(scaleBefore_);
    // Runs last, so the callback finds the panel hidden and the clock restored.
    if (auto done = std::move(onClose_)) done();
    onClose_ = {};
}

void SettingsPanel::ShowValues() {
    show(musicValue, onOff(Prefs::CanPlayMusic()));
    show(sfxValue, onOff(Prefs::CanPlaySfx()));
    show(vibrationValue, onOff(Prefs::CanVibrate()));
    show(languageValue, "中文");  // shown as "English" while English is chosen
    show(leftHandedValue, onOff(Prefs::LeftHanded()));
    show(shapeCueValue, onOff(Prefs::LegShapeCue()));
    const int cap = Prefs::FrameCap();
    // A cap that is neither 30 nor kUncapped shows as 60, and NextFrameCap steps on from it as
    // from 60.
    show(frameCapValue, cap == 30 ? "30" : cap == Prefs::kUncapped ? "不限" : "60");
    show(renderScaleValue, (std::to_string(Prefs::RenderScale()) + "%").c_str());
    show(graphicsValue, Prefs::Shadows() == 1 ? "高" : "低");
    show(recordsValue, onOff(Prefs::RecordsState()));
}

void SettingsPanel::ToggleMusic() {
    Prefs::CanPlayMusic(flipped(Prefs::CanPlayMusic()));
    for (AudioManager* audio : engine().scene().findComponents<AudioManager>()) {
        if (Prefs::CanPlayMusic() == 1) {
            // A manager without a clip has nothing to start and is passed over.
            if (!audio->bgMusicClip.empty()) audio->PlayBgMusic();
        } else {
            audio->StopBgm();
        }
    }
    ShowValues();
}

void SettingsPanel::ToggleSfx() {
    Prefs::CanPlaySfx(flipped(Prefs::CanPlaySfx()));
    ShowValues();
}

void SettingsPanel::ToggleVibration() {
    Prefs::CanVibrate(flipped(Prefs::CanVibrate()));
    ShowValues();
}

void SettingsPanel::ToggleLanguage() {
    Prefs::Language(Prefs::Language() == Prefs::kEnglish ? Prefs::kChinese : Prefs::kEnglish);
    if (auto* ui = engine().system<gl::UiSystem>()) ui->retranslateTexts();
    ShowValues();
}

void SettingsPanel::ToggleLeftHanded() {
    Prefs::LeftHanded(flipped(Prefs::LeftHanded()));
    applyLayout();
    ShowValues();
}

void SettingsPanel::applyLayout() {
    for (LeftHandMirror* mirror : engine().scene().findComponents<LeftHandMirror>())
        mirror->Apply();
}

void SettingsPanel::ToggleShapeCue() {
    Prefs::LegShapeCue(flipped(Prefs::LegShapeCue()));
    ShowValues();
}

void SettingsPanel::NextFrameCap() {
    const int cap = Prefs::FrameCap();
    Prefs::FrameCap(cap == 30 ? 60 : cap == Prefs::kUncapped ? 30 : Prefs::kUncapped);
    ShowValues();
}

void SettingsPanel::NextRenderScale() {
    const int percent = Prefs::RenderScale();
    // Thresholds, not exact matches, so an odd stored value rejoins the cycle: 100 gives 75, 75
    // gives 50, 60 gives 50, and 50 gives 100.
    Prefs::RenderScale(percent > 75 ? 75 : percent > 50 ? 50 : 100);
    if (auto* render = engine().system<gl::RenderSystem>())
        render->setRenderScale(float(Prefs::RenderScale()) / 100.0f);
    ShowValues();
}

void SettingsPanel::ToggleShadows() {
    Prefs::Shadows(flipped(Prefs::Shadows()));
    if (auto* render = engine().system<gl::RenderSystem>())
        render->setShadows(Prefs::Shadows() == 1);
    ShowValues();
}

void SettingsPanel::ToggleRecords() {
    Prefs::RecordsState(flipped(Prefs::RecordsState()));
    ShowValues();
}

}  // namespace game
