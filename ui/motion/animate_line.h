#pragma once
// Makes a line's dashes crawl: each frame the texture offset of its own line slides by
// `Speed` repeats per second, wrapped into 0..1.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/line_renderer.h"

namespace game {

class AnimateLine : public gl::Component {
public:
    float Speed = 2.0f;  // texture repeats per second; positive moves the dashes forward
    bool canAnimate = false;
    // The line whose texture scrolls (it carries the line's look); taken at start.
    gl::Ref<gl::LineRenderer> _material;

protected:
    void start() override;
    void update() override;
};

}  // namespace game
