/*
 * Scrolls the texture by moving its x offset each frame, after start has looked up the line on the
 * same object.
 */
#include "ui/motion/animate_line.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"

#include <cmath>

namespace game {

void AnimateLine::start() {
    _material = sceneObject().getComponent<gl::LineRenderer>();
    if (!_material)
        gl::logLine(gl::concat("AnimateLine on '", sceneObject().name(),
                               "': no LineRenderer; nothing scrolls"));
}

void AnimateLine::update() {
    if (!canAnimate || !_material) return;
    gl::Vec2 offset = _material->textureOffset();
    const float x = offset.x - Speed * time().deltaTime();
    // Clearing canAnimate keeps the bad value out of the line and the message from repeating each
    // frame.
    if (!std::isfinite(x)) {
        gl::logLine(gl::concat("AnimateLine on '", sceneObject().name(), "': Speed ",
                               gl::formatGeneral(Speed), " is not a number; the line stops"));
        canAnimate = false;
        return;
    }
    // Subtracting the floor also wraps negative values: -0.25 - (-1) gives 0.75.
    offset.x = x - std::floor(x);
    if (offset.x >= 1.0f) offset.x = 0.0f;  // a hair below 0 rounds up to 1
    _material->setTextureOffset(offset);
}

}  // namespace game
