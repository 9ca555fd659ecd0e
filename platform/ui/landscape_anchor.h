#pragma once
// A second placement for a landscape screen: while the screen is wider than tall, the
// rectangle on the same object sits at the landscape anchor and anchored position instead of
// the ones the content gave it, and goes back when the screen turns portrait again. Layouts
// are authored portrait; this keeps an element (the stomp button) off the middle of a wide
// screen, where the game's view is.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace gl {

class LandscapeAnchor : public Component {
public:
    Vec2 landscapeAnchor{1.0f, 0.0f};    // both anchors, fractions of the parent (0..1)
    Vec2 landscapePosition{0.0f, 0.0f};  // canvas units from that anchor to the pivot

    bool landscape() const { return landscape_; }

protected:
    void start() override;
    void update() override;

private:
    void place(bool landscape);

    Vec2 portraitMin_{0.5f}, portraitMax_{0.5f}, portraitPosition_{0.0f};
    bool landscape_ = false;
};

}  // namespace gl
