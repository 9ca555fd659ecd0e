#pragma once
// The settings panel, over the pause panel or over the splash (its gear button). Each row's
// button changes one saved setting at once and shows its value; every value is read back from
// the preference store where the game uses it, so a change takes effect as it is made.
//   music, sound effects, vibration   MusicState, SFXState, VibrationState (on: exactly 1)
//   language                          Language: 中文 (absent) or English
//   left-handed                       LeftHanded: the HUD's stomp button and dials mirrored
//   next leg shape cue                LegShapeCue: a shape beside the next leg's colour
//   frame cap                         FrameCap: 30, 60 or unlimited
//   render scale                      RenderScale: the 3D scene at 100, 75 or 50 % of the window
//   graphics                          Shadows: high (the sun casts shadows) or low (none)
//   analytics records                 RecordsState: analytics and attribution kept or not
// While it shows the game's time stands still; closing it puts back the scale it found.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"  // complete, so the text fields can be registered

#include <functional>

namespace gl {
class SceneObject;
}

namespace game {

class SettingsPanel : public gl::Component {
public:
    gl::Ref<gl::SceneObject> panel;  // the panel with its rows; hidden until opened
    // The value shown on each row's button.
    gl::Ref<gl::Text> musicValue;
    gl::Ref<gl::Text> sfxValue;
    gl::Ref<gl::Text> vibrationValue;
    gl::Ref<gl::Text> languageValue;
    gl::Ref<gl::Text> leftHandedValue;
    gl::Ref<gl::Text> shapeCueValue;
    gl::Ref<gl::Text> frameCapValue;
    gl::Ref<gl::Text> renderScaleValue;
    gl::Ref<gl::Text> graphicsValue;
    gl::Ref<gl::Text> recordsValue;

    // Shows the panel; `onClose` runs when it closes (the pause panel shows itself again).
    void Open(std::function<void()> onClose);
    void OpenFromButton() { Open({}); }
    void Close();
    bool isOpen() const;

    void ToggleMusic();
    void ToggleSfx();
    void ToggleVibration();
    void ToggleLanguage();
    void ToggleLeftHanded();
    void ToggleShapeCue();
    void NextFrameCap();  // 30, 60, unlimited, 30, ...
    // 100, 75, 50, 100, ... percent; drawn at the new scale from the next frame.
    void NextRenderScale();
    // High and low graphics: the sun's shadows on or off, from the next frame.
    void ToggleShadows();
    void ToggleRecords();

    // What each row shows now, from the store.
    void ShowValues();

protected:
    void start() override;

private:
    void applyLayout();
    std::function<void()> onClose_;
    float scaleBefore_ = 1.0f;
};

}  // namespace game
