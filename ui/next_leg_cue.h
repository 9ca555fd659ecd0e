#pragma once
// A shape beside the colour that marks the leg the next tap steps, for players who cannot tell
// the colours apart: its text shows a left or a right pointing triangle, and the object sits at
// that side of the screen. Shown only while LegShapeCue is on and the level plays.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"  // complete, so the text field can be registered

namespace game {

class NextLegCue : public gl::Component {
public:
    gl::Ref<gl::Text> shape;  // the shape's text; its rectangle is moved from side to side
    // Canvas units (>= 0) from the screen's centre line to the shape's centre.
    float sideOffset = 200.0f;

    static constexpr const char* kLeftShape = "◀";
    static constexpr const char* kRightShape = "▶";

protected:
    void update() override;
};

}  // namespace game
