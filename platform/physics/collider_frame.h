#pragma once
// Where a collider's shape sits in the world and at what size, read live from its transform.
#include "platform/core/math.h"
#include "platform/physics/collider.h"

namespace gl {

struct ColliderFrame {
    Vec3 origin{0.0f};  // the shape's centre in the world
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};  // world scale of the object, each axis positive
};
ColliderFrame colliderFrame(const Collider& collider);

// Scaled dimensions, metres.
Vec3 boxHalfExtents(const Collider& box, const Vec3& scale);
float sphereRadius(const Collider& sphere, const Vec3& scale);
// Radius, and half the length of the capsule's inner segment.
Vec2 capsuleRadiusAndHalfSegment(const Collider& capsule, const Vec3& scale);

}  // namespace gl
