/*
 * Turns a collider's local fields and its object's transform into world placement and size. The
 * size helpers expect the scale from colliderFrame and cast unchecked, so callers must test the
 * collider's kind first.
 */
#include "platform/physics/collider_frame.h"

#include "platform/core/scene_object.h"
#include "platform/physics/primitive_colliders.h"

#include <algorithm>

namespace gl {

ColliderFrame colliderFrame(const Collider& collider) {
    const Transform& t = collider.sceneObject().transform();
    ColliderFrame frame;
    frame.rotation = t.rotation();
    frame.scale = glm::abs(t.lossyScale());
    frame.origin = t.position() + frame.rotation * (collider.center() * frame.scale);
    return frame;
}

Vec3 boxHalfExtents(const Collider& box, const Vec3& scale) {
    return static_cast<const BoxCollider&>(box).size() * 0.5f * scale;
}

float sphereRadius(const Collider& sphere, const Vec3& scale) {
    // The largest axis keeps the sphere round: radius 0.5 at scale (1, 3, 2) becomes 1.5.
    return static_cast<const SphereCollider&>(sphere).radius() *
           std::max({scale.x, scale.y, scale.z});
}

Vec2 capsuleRadiusAndHalfSegment(const Collider& capsule, const Vec3& scale) {
    const auto& c = static_cast<const CapsuleCollider&>(capsule);
    const float radius = c.radius() * std::max(scale.x, scale.z);
    // Height includes both caps: height 2 and radius 0.5 leave 0.5. A capsule too short for its
    // caps becomes a sphere.
    const float halfSegment = std::max(0.0f, c.height() * scale.y * 0.5f - radius);
    return {radius, halfSegment};
}

}  // namespace gl
