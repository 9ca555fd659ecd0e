#include "platform/physics/primitive_colliders.h"

#include "platform/physics/physics_input.h"

namespace gl {

void BoxCollider::setSize(const Vec3& size) {
    const char* call = "BoxCollider::setSize";
    if (!acceptPositive(size.x, call, "size.x") || !acceptPositive(size.y, call, "size.y") ||
        !acceptPositive(size.z, call, "size.z"))
        return;
    size_ = size;
    shapeChanged();
}

void SphereCollider::setRadius(float radius) {
    if (!acceptPositive(radius, "SphereCollider::setRadius", "radius")) return;
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
    if (!acceptPositive(radius, "CapsuleCollider::setRadius", "radius")) return;
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    if (!acceptPositive(height, "CapsuleCollider::setHeight", "height", true)) return;
    height_ = height;
    shapeChanged();
}

}  // namespace gl
