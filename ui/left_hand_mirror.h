#pragma once
// Mirrors its interface rectangle across the screen's upright centre line while the left-handed
// layout is chosen (LeftHanded), so the HUD's stomp button and dials sit under the left thumb.
// The layout the content gives is the right-handed one.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace game {

class LeftHandMirror : public gl::Component {
public:
    // Lays the rectangle out for the saved choice (the settings panel calls it on a change).
    void Apply();

protected:
    void start() override;

private:
    bool recorded_ = false;
    gl::Vec2 anchorMin_{0.0f}, anchorMax_{0.0f}, pivot_{0.0f}, position_{0.0f};
};

}  // namespace game
