/*
 * Setters for collider dimensions, all built alike: validate, store, then call shapeChanged. A
 * refused value returns early, so neither the stored size nor the shape is disturbed.
 */
#include "platform/physics/primitive_colliders.h"

#include "platform/physics/physics_input.h"

#include <algorithm>

namespace gl {

void BoxCollider::setSize(const Vec3& size) {
    const char* call = "BoxCollider::setSize";
    // Each axis is checked before std::max, whose result with a NaN would depend on argument
    // order. A size of (1, 2, 20000) passes the first three tests and fails the limit of 10000.
    if (!acceptPositive(size.x, call, "size.x") || !acceptPositive(size.y, call, "size.y") ||
        !acceptPositive(size.z, call, "size.z") ||
        !acceptAtMost(std::max({size.x, size.y, size.z}), kMaxShapeExtent, call, "size"))
        return;
    size_ = size;
    shapeChanged();
}

void SphereCollider::setRadius(float radius) {
    if (!acceptPositive(radius, "SphereCollider::setRadius", "radius") ||
        !acceptAtMost(radius, kMaxShapeExtent, "SphereCollider::setRadius", "radius"))
        return;
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
    if (!acceptPositive(radius, "CapsuleCollider::setRadius", "radius") ||
        !acceptAtMost(radius, kMaxShapeExtent, "CapsuleCollider::setRadius", "radius"))
        return;
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    // Zero is allowed here, and height is not compared with the radius, so the two can be set in
    // either order.
    if (!acceptPositive(height, "CapsuleCollider::setHeight", "height", true) ||
        !acceptAtMost(height, kMaxShapeExtent, "CapsuleCollider::setHeight", "height"))
        return;
    height_ = height;
    shapeChanged();
}

}  // namespace gl
