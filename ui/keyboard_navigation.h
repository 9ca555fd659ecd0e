#pragma once
// The keyboard beside the mouse and finger: Space stomps, Enter presses the selected button,
// the arrows or Tab move the selection among the buttons of the panel on top, Escape backs out
// of the settings, resumes from the pause panel or pauses, and P pauses. The panel on top is the
// last shown child of a canvas that holds a usable button; the selected button is drawn a
// little larger.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"  // complete, so the button field can be registered

#include <vector>

namespace gl {
class SceneObject;
}

namespace game {

class PauseMenu;
class SettingsPanel;

class KeyboardNavigation : public gl::Component {
public:
    gl::Ref<gl::Button> stompButton;  // pressed by Space; none: Space does nothing
    gl::Ref<PauseMenu> pauseMenu;     // none: Escape and P do not pause
    gl::Ref<SettingsPanel> settings;  // closed by Escape when open
    // Scale (1..2) of the selected button.
    float selectedScale = 1.12f;

    // The buttons the arrows and Tab move over now, in drawing order.
    std::vector<gl::Button*> NavigableButtons() const;
    // Moves the selection by `step` buttons (wrapping); selects the first when none is.
    void MoveSelection(int step);
    gl::Button* SelectedButton() const;

protected:
    void update() override;
    void onDisable() override;

private:
    void escape();
    void markSelected(gl::Button* button);
    gl::Ref<gl::SceneObject> marked_;
    gl::Vec3 markedScale_{1.0f};
};

}  // namespace game
