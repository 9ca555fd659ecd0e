/*
 * Describes the physics components to the shared type registry as named fields, each with a
 * getter, a setter and, for numbers, a range. The three primitive colliders go through one
 * template for their common fields and then add their own dimensions, while Rigidbody is defined
 * in a single chain.
 */
#include "platform/physics/register_physics_types.h"

#include "platform/core/component_types.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_input.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"

namespace gl {

namespace {

// Every collider shape is written with the same two fields first.
template <class T>
void colliderProperties(ComponentTypes::Builder<T>& b) {
    // The template keyword is required because the type of b depends on T; without it the < would
    // parse as a comparison.
    b.template property<bool>("isTrigger", &T::isTrigger, &T::setTrigger)
        .template property<Vec3>("center", &T::center, &T::setCenter)
        .range(-10000, 10000);  // scene units
}

}  // namespace

void registerPhysicsTypes() {
    // Bound by reference, so the definitions land in the shared instance.
    auto& types = ComponentTypes::instance();
    // Kept in a named variable because colliderProperties takes a non-const reference, which
    // cannot bind to a temporary.
    auto box = types.define<BoxCollider>("BoxCollider");
    colliderProperties(box);
    // The range is narrower than the setter: setSize takes any positive edge up to the limit, such
    // as 0.0005, while the range starts at 0.001.
    box.property<Vec3>("size", &BoxCollider::size, &BoxCollider::setSize)
        .range(0.001, kMaxShapeExtent);  // scene units
    auto sphere = types.define<SphereCollider>("SphereCollider");
    colliderProperties(sphere);
    sphere.property<float>("radius", &SphereCollider::radius, &SphereCollider::setRadius)
        .range(0.001, kMaxShapeExtent);  // scene units
    auto capsule = types.define<CapsuleCollider>("CapsuleCollider");
    colliderProperties(capsule);
    capsule.property<float>("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
        .range(0.001, kMaxShapeExtent)  // scene units
        .property<float>("height", &CapsuleCollider::height, &CapsuleCollider::setHeight)
        .range(0, kMaxShapeExtent);  // scene units
    // The drag ceilings of 1000 exist only in these ranges; the setters check just for finite and
    // not negative.
    types.define<Rigidbody>("Rigidbody")
        .property<float>("mass", &Rigidbody::mass, &Rigidbody::setMass)
        .range(0.001, kMaxMass)  // kg
        .property<bool>("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity)
        .property<bool>("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setKinematic)
        .property<float>("drag", &Rigidbody::drag, &Rigidbody::setDrag)
        .range(0, 1000)  // per second
        .property<float>("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag)
        .range(0, 1000);  // per second
}

}  // namespace gl
