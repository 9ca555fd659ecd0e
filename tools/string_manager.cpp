/*
 * Writes to the log while a press that began on this object is held. The ray is cast only in the
 * frame of the press and the answer kept in pressedOnMe_, so the pointer may leave the object
 * without ending the reports.
 */
#include "tools/string_manager.h"

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"

#include <limits>

namespace game {

namespace {

bool pointerIsOver(const gl::Component& self, gl::Vec2 screen) {
    gl::Camera* cam = gl::Camera::main(self.engine());
    gl::PhysicsWorld* physics = self.engine().system<gl::PhysicsWorld>();
    if (!cam || !physics) return false;
    const gl::Ray ray = cam->screenPointToRay(screen);
    const auto hit =
        physics->raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity());
    // Compares identity: a hit on another object's collider does not count.
    return hit && hit->collider && &hit->collider->sceneObject() == &self.sceneObject();
}

}  // namespace

void StringManager::update() {
    const gl::Input& in = input();
    if (in.pointerDown()) pressedOnMe_ = pointerIsOver(*this, in.pointerPosition());
    if (!in.pointerHeld()) {
        pressedOnMe_ = false;
        return;
    }
    if (pressedOnMe_) gl::logLine("Drag");
}

}  // namespace game
