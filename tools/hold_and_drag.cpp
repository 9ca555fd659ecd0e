/*
 * Carries a target with the held pointer by adding an offset, taken once per hold, to the
 * pointer's world point.
 */
#include "tools/hold_and_drag.h"

#include "platform/core/input.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"

namespace game {

void HoldAndDrag::start() {
    myPosition = transform().position();
}

void HoldAndDrag::update() {
    const gl::Input& in = input();
    if (in.pointerUp()) isFirstTime = true;
    if (!in.pointerHeld()) return;
    gl::Camera* cam = gl::Camera::main(engine());
    gl::SceneObject* moved = target.get();
    if (!cam || !moved) return;
    const gl::Vec2 screen = in.pointerPosition();
    const gl::Vec3 point = cam->screenToWorldPoint({screen.x, screen.y, mZCoord});
    // Reached only with a camera and a target, so a hold that begins without them still takes its
    // offset later. This object at x = 5 and the pointer at 3 give 2; a pointer at 4 then puts the
    // target at 6.
    if (isFirstTime) {
        isFirstTime = false;
        mOffset = transform().position() - point;
    }
    moved->transform().setPosition(point + mOffset);
}

}  // namespace game
