/*
 * Switches following on or off at a press near the object and, while following, closes part of the
 * gap to the pointer each frame.
 */
#include "tools/drag_and_drop.h"

#include "platform/core/input.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"

namespace game {

void DragAndDrop::start() {
    following = false;
    offset += kExtraRadius;
}

void DragAndDrop::update() {
    gl::Camera* cam = gl::Camera::main(engine());
    if (!cam) return;
    const gl::Input& in = input();
    const gl::Vec2 screen = in.pointerPosition();
    const gl::Vec3 pointer = cam->screenToWorldPoint({screen.x, screen.y, 0.0f});
    gl::Transform& t = transform();
    if (in.pointerDown() && glm::distance(pointer, t.position()) <= offset) following = !following;
    if (!following) return;
    const gl::Vec3 at = t.position();
    // With moveSpeed 0.25 and the pointer 8 units away, the object covers 2 units, then 1.5 of the
    // remaining 6; the step counts frames, not seconds.
    const gl::Vec2 moved =
        glm::mix(gl::Vec2(at.x, at.y), gl::Vec2(pointer.x, pointer.y), moveSpeed);
    t.setPosition({moved.x, moved.y, 0.0f});
}

}  // namespace game
