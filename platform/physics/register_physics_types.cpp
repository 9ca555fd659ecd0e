#include "platform/physics/register_physics_types.h"

#include "platform/core/component_types.h"
#include "platform/physics/collider.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"

namespace gl {

namespace {

// Every collider shape is written with the same two fields first.
template <class T>
void colliderProperties(ComponentTypes::Builder<T>& b) {
    b.template property<bool>("isTrigger", &T::isTrigger, &T::setTrigger)
        .template property<Vec3>("center", &T::center, &T::setCenter);
}

}  // namespace

void registerPhysicsTypes() {
    auto& types = ComponentTypes::instance();
    auto box = types.define<BoxCollider>("BoxCollider");
    colliderProperties(box);
    box.property<Vec3>("size", &BoxCollider::size, &BoxCollider::setSize);
    auto sphere = types.define<SphereCollider>("SphereCollider");
    colliderProperties(sphere);
    sphere.property<float>("radius", &SphereCollider::radius, &SphereCollider::setRadius);
    auto capsule = types.define<CapsuleCollider>("CapsuleCollider");
    colliderProperties(capsule);
    capsule.property<float>("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
        .property<float>("height", &CapsuleCollider::height, &CapsuleCollider::setHeight);
    types.define<Rigidbody>("Rigidbody")
        .property<float>("mass", &Rigidbody::mass, &Rigidbody::setMass)
        .property<bool>("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity)
        .property<bool>("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setKinematic)
        .property<float>("drag", &Rigidbody::drag, &Rigidbody::setDrag)
        .property<float>("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag);
}

}  // namespace gl
