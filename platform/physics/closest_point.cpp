/*
 * Finds the point of a collider's shape nearest to a world point, working from the live transform.
 * Box, sphere and capsule count as solid, so a point inside one comes back unchanged; a mesh is
 * only its triangles, so a point enclosed by it still moves to the surface.
 */
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider_frame.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_input.h"
#include "platform/physics/physics_world.h"

#include <limits>

namespace gl {

namespace {

// The inside case also catches p at the centre, where the length is 0 and the division below would
// break.
Vec3 closestOnSphere(const Vec3& center, float radius, const Vec3& p) {
    const Vec3 d = p - center;
    const float len = glm::length(d);
    return len <= radius ? p : center + d * (radius / len);
}

// Ericson's region test: the point of triangle abc nearest to p.
Vec3 closestOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    // vc, vb and va are unnormalised weights of c, b and a. A weight at or below zero puts p
    // beyond the opposite edge, and the sign tests keep the foot between the edge's ends: d1 = 1
    // and d3 = -3 give a quarter of the way from a to b.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.0f / (va + vb + vc);
    // With no area the weights sum to zero and the reciprocal is infinite, so a corner stands in.
    if (!isFinite(denom)) return a;  // a degenerate triangle
    return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace

Vec3 PhysicsWorld::closestPoint(const Collider& collider, const Vec3& point) const {
    if (!acceptFinite(point, "PhysicsWorld::closestPoint", "point")) return Vec3(0.0f);
    const ColliderFrame f = colliderFrame(collider);
    switch (collider.kind()) {
        case Collider::Kind::Box: {
            const Vec3 half = boxHalfExtents(collider, f.scale);
            // In the box's own axes each coordinate clamps independently: half extents of 1 turn
            // (3, 0.5, 0) into (1, 0.5, 0).
            const Vec3 local = glm::inverse(f.rotation) * (point - f.origin);
            return f.origin + f.rotation * glm::clamp(local, -half, half);
        }
        case Collider::Kind::Sphere:
            return closestOnSphere(f.origin, sphereRadius(collider, f.scale), point);
        case Collider::Kind::Capsule: {
            const Vec2 rs = capsuleRadiusAndHalfSegment(collider, f.scale);
            const Vec3 axis = f.rotation * Vec3(0, 1, 0);
            // A capsule is a sphere swept along a segment, so the nearest segment point reduces it
            // to the sphere case.
            const float along = glm::clamp(glm::dot(point - f.origin, axis), -rs.y, rs.y);
            return closestOnSphere(f.origin + axis * along, rs.x, point);
        }
        case Collider::Kind::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(collider);
            const auto& v = mesh.vertices();
            const auto& idx = mesh.indices();
            const Transform& t = collider.sceneObject().transform();
            Vec3 best = point;
            float bestDist = std::numeric_limits<float>::infinity();
            // Squared distance is enough for ranking. An incomplete last triple is skipped, and
            // without triangles the query point itself is returned.
            for (size_t i = 0; i + 2 < idx.size(); i += 3) {
                const Vec3 a = t.transformPoint(v[size_t(idx[i])] + collider.center());
                const Vec3 b = t.transformPoint(v[size_t(idx[i + 1])] + collider.center());
                const Vec3 c = t.transformPoint(v[size_t(idx[i + 2])] + collider.center());
                const Vec3 q = closestOnTriangle(point, a, b, c);
                const float d = glm::dot(q - point, q - point);
                if (d < bestDist) bestDist = d, best = q;
            }
            return best;
        }
    }
    return point;
}

}  // namespace gl
