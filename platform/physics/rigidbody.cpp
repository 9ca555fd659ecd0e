/*
 * Holds a body's settings and passes them to the Bullet body whenever one exists. Each setter
 * stores its value first, so settings made before the body exists, or while it is kinematic or
 * driven, are not lost. body_ may be null at any call, and most live changes apply only while
 * isSimulated() holds. Changes of mode go through the world, while drag, locks and gravity go
 * through applyMaterial.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics_input.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_impl.h"

#include <cmath>

namespace gl {

Rigidbody::~Rigidbody() = default;

void Rigidbody::onEnable() {
    PhysicsWorld* world = engine().system<PhysicsWorld>();
    if (!world) {
        logLine(concat("Rigidbody on '", sceneObject().name(),
                       "' takes no part in physics: the engine has no PhysicsWorld"));
        return;
    }
    world->attach(*this);
}

void Rigidbody::onDisable() {
    // world_ is null when there was no world or the object already had another Rigidbody.
    if (world_) world_->detach(*this);
}

void Rigidbody::setMass(float kg) {
    if (!acceptPositive(kg, "Rigidbody::setMass", "mass") ||
        !acceptAtMost(kg, kMaxMass, "Rigidbody::setMass", "mass"))
        return;
    mass_ = kg;
    // For a kinematic or driven body only the stored mass changes; the later switch of mode calls
    // modeChanged itself.
    if (body_ && isSimulated()) world_->modeChanged(*this);
}

Vec3 Rigidbody::velocity() const {
    // While driven, the stored value is reported, so a velocity set for the release can be read
    // back.
    return body_ && !drivenByAgent_ ? fromBt(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(const Vec3& velocity) {
    if (!acceptFinite(velocity, "Rigidbody::setVelocity", "velocity")) return;
    velocity_ = velocity;
    if (body_ && isSimulated()) {
        body_->setLinearVelocity(toBt(velocity));
        // Bullet does not wake a sleeping body when its velocity is set.
        body_->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    return body_ && !drivenByAgent_ ? fromBt(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& velocity) {
    if (!acceptFinite(velocity, "Rigidbody::setAngularVelocity", "velocity")) return;
    angularVelocity_ = velocity;
    if (body_ && isSimulated()) {
        body_->setAngularVelocity(toBt(velocity));
        body_->activate(true);
    }
}

void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
    applyMaterial();
}

void Rigidbody::setKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    const bool wasSimulated = isSimulated();
    if (wasSimulated && body_) {
        velocity_ = fromBt(body_->getLinearVelocity());
        angularVelocity_ = fromBt(body_->getAngularVelocity());
    }
    isKinematic_ = kinematic;
    // A body that is kinematic or still driven after the change drops its stored velocities, so it
    // does not resume old motion later.
    if (!isSimulated()) velocity_ = angularVelocity_ = Vec3(0.0f);
    modeChanged();
}

void Rigidbody::setDrivenByAgent(bool driven) {
    if (drivenByAgent_ == driven) return;
    drivenByAgent_ = driven;
    // The agent's run leaves no momentum behind: a released body starts from rest unless the
    // game sets a velocity (a leap) while or after letting go.
    if (driven) velocity_ = angularVelocity_ = Vec3(0.0f);
    modeChanged();
}

void Rigidbody::modeChanged() {
    if (body_ && world_) world_->modeChanged(*this);
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    if (!acceptFinite(force, "Rigidbody::addForce", "force")) return;
    if (!isSimulated()) return;  // kinematic bodies take no forces
    // Force and Acceleration act over the next step and wait in the pending fields when there is
    // no body. The other two change the velocity at once, and setVelocity stores it in either
    // case.
    switch (mode) {
        case ForceMode::Force:
            if (body_)
                body_->applyCentralForce(toBt(force));
            else
                pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            if (body_)
                body_->applyCentralForce(toBt(force * mass_));
            else
                pendingAcceleration_ += force;
            // Stays in m/s² while waiting, so a mass set in the meantime does not falsify it.
            break;
        case ForceMode::Impulse:
            // An impulse of 10 on a mass of 2 adds 5 m/s.
            setVelocity(velocity() + force / mass_);
            break;
        case ForceMode::VelocityChange:
            setVelocity(velocity() + force);
            break;
    }
    if (body_) body_->activate(true);
}

void Rigidbody::setRotationLocks(bool x, bool y, bool z) {
    lockX_ = x;
    lockY_ = y;
    lockZ_ = z;
    applyMaterial();
}

void Rigidbody::setDrag(float drag) {
    if (!acceptPositive(drag, "Rigidbody::setDrag", "drag", true)) return;
    drag_ = drag;
    applyMaterial();
}

void Rigidbody::setAngularDrag(float drag) {
    if (!acceptPositive(drag, "Rigidbody::setAngularDrag", "drag", true)) return;
    angularDrag_ = drag;
    applyMaterial();
}

bool Rigidbody::isSleeping() const {
    return body_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::wakeUp() {
    if (body_ && isSimulated()) body_->activate(true);
}

void Rigidbody::applyMaterial() {
    if (!body_) return;
    // Bullet keeps (1 - damping)^t of the speed after t seconds; exp(-drag) per second here.
    body_->setDamping(1.0f - std::exp(-drag_), 1.0f - std::exp(-angularDrag_));
    body_->setAngularFactor(
        btVector3(lockX_ ? 0.0f : 1.0f, lockY_ ? 0.0f : 1.0f, lockZ_ ? 0.0f : 1.0f));
    int flags = body_->getFlags();
    if (useGravity_ && isSimulated()) {
        // With the flag cleared, later changes of the world's gravity reach this body as well.
        body_->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(toBt(world_->gravity()));
    } else {
        body_->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        // The flag only stops the world from assigning gravity; the value the body already has
        // must be zeroed separately.
        body_->setGravity(btVector3(0, 0, 0));
    }
    // New drag, locks or gravity would have no effect on a body that stayed asleep.
    if (isSimulated()) body_->activate(true);
}

}  // namespace gl
