/*
 * Keeps a collider's place in the physics world in step with its enabled state. Enabling attaches
 * it and disabling detaches it, while a changed trigger flag or centre asks for a rebuild; with no
 * world joined, setters just store the value.
 */
#include "platform/physics/collider.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics_input.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace gl {

SceneObject& Contact::otherObject() const {
    return collider->sceneObject();
}

void Collider::setTrigger(bool trigger) {
    // Setting the same value again costs no rebuild.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(const Vec3& center) {
    if (!acceptFinite(center, "Collider::setCenter", "center")) return;
    center_ = center;
    shapeChanged();
}

// A body that is present but not active and enabled counts as none.
Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* body = sceneObject().getComponent<Rigidbody>();
    return body && body->isActiveAndEnabled() ? body : nullptr;
}

void Collider::onEnable() {
    PhysicsWorld* world = engine().system<PhysicsWorld>();
    if (!world) {
        logLine(concat("Collider on '", sceneObject().name(),
                       "' takes no part in physics: the engine has no PhysicsWorld"));
        return;
    }
    world->attach(*this);
}

void Collider::onDisable() {
    if (world_) world_->detach(*this);
}

void Collider::shapeChanged() {
    if (world_) world_->rebuild(*this);
}

}  // namespace gl
