/*
 * Drags a tagged object under one finger. Each frame update reads the touch: in its Began frame
 * pickUp casts a ray from the finger and, on a draggable hit, stores the object, its depth and its
 * offset from the finger. Later moves rebuild the object's position from that depth and offset,
 * which stay fixed for the whole drag.
 */
#include "tools/drag.h"

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"

#include <limits>

namespace game {

void Drag::pickUp(gl::Vec2 screen) {
    gl::Camera* cam = gl::Camera::main(engine());
    gl::PhysicsWorld* physics = engine().system<gl::PhysicsWorld>();
    if (!cam || !physics) return;
    const gl::Ray ray = cam->screenPointToRay(screen);
    const auto hit =
        physics->raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity());
    if (!hit || !hit->collider) return;
    gl::SceneObject& picked = hit->collider->sceneObject();
    if (!picked.compareTag(kDraggableTag)) return;
    gl::logLine("Here");
    toDrag = &picked;
    // The depth along the camera's view: the difference of world z values for a camera that
    // looks along +z, and still the object's own depth when the camera is turned.
    const gl::Transform& camTransform = cam->transform();
    const gl::Vec3 objectPosition = picked.transform().position();
    dist = glm::dot(objectPosition - camTransform.position(), camTransform.forward());
    // Needs dist from the line above, so that both points lie at one depth. Grabbing an object at
    // x = 2 by its point at x = 1.5 stores 0.5; a finger moved to x = 4 then puts the object at
    // 4.5.
    offset = objectPosition - cam->screenToWorldPoint({screen.x, screen.y, dist});
    dragging = true;
}

void Drag::update() {
    const gl::Input& in = input();
    // Picking up happens in a Began frame alone, so once a second finger has ended the drag,
    // lifting it does not resume it.
    if (in.touchCount() != 1) {
        dragging = false;
        return;
    }
    const gl::Touch& touch = in.touch(0);
    const gl::Vec2 screen = touch.position;
    if (touch.phase == gl::TouchPhase::Began) pickUp(screen);
    if (!dragging) return;
    gl::SceneObject* object = toDrag.get();
    if (!object) {  // destroyed while held
        dragging = false;
        return;
    }
    if (touch.phase == gl::TouchPhase::Moved) {
        gl::Camera* cam = gl::Camera::main(engine());
        if (cam)
            object->transform().setPosition(cam->screenToWorldPoint({screen.x, screen.y, dist}) +
                                            offset);
    }
    if (touch.phase == gl::TouchPhase::Ended || touch.phase == gl::TouchPhase::Canceled)
        dragging = false;
}

}  // namespace game
