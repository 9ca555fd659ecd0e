/*
 * Draws a collider's shape as world-space line segments appended to the caller's list. Placement
 * and size come from the same frame helpers that the closest-point query uses, so the two agree;
 * the kind then selects straight edges, arcs or mesh triangles.
 */
#include "platform/physics/collider_outline.h"

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_frame.h"
#include "platform/physics/mesh_collider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gl {

namespace {

// Part of the circle of `radius` round `centre` in the plane of the unit axes u and v, from
// angle `from` to `to` (radians).
void arc(std::vector<OutlineSegment>& out, const Vec3& centre, const Vec3& u, const Vec3& v,
         float radius, float from, float to, int pieces) {
    Vec3 last = centre + radius * (std::cos(from) * u + std::sin(from) * v);
    for (int i = 1; i <= pieces; ++i) {
        // Each angle is computed from i rather than by adding steps, so rounding does not build up
        // and the last piece ends at `to`.
        const float a = from + (to - from) * float(i) / float(pieces);
        const Vec3 next = centre + radius * (std::cos(a) * u + std::sin(a) * v);
        out.push_back({last, next});
        last = next;
    }
}

void box(std::vector<OutlineSegment>& out, const ColliderFrame& f, const Vec3& half) {
    // Bits 0, 1 and 2 of the index pick the positive side on x, y and z, so corner 5 is (+x, -y,
    // +z). The loop below draws only from the corner whose bit is clear, which gives each of the
    // 12 edges once.
    auto corner = [&](int i) {
        const Vec3 local((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                         (i & 4) ? half.z : -half.z);
        return f.origin + f.rotation * local;
    };
    // Corners one bit apart share an edge.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit)) out.push_back({corner(i), corner(i | bit)});
}

}  // namespace

void appendColliderOutline(const Collider& collider, std::vector<OutlineSegment>& out,
                           int circleSegments) {
    // Fewer than three pieces would not enclose any area, and the upper bound limits how many
    // segments one collider adds.
    const int n = std::clamp(circleSegments, 3, 64);
    const float pi = std::numbers::pi_v<float>;
    const ColliderFrame f = colliderFrame(collider);
    const Vec3 x = f.rotation * Vec3(1, 0, 0);
    const Vec3 y = f.rotation * Vec3(0, 1, 0);
    const Vec3 z = f.rotation * Vec3(0, 0, 1);
    switch (collider.kind()) {
        case Collider::Kind::Box:
            box(out, f, boxHalfExtents(collider, f.scale));
            break;
        case Collider::Kind::Sphere: {
            const float r = sphereRadius(collider, f.scale);
            arc(out, f.origin, x, y, r, 0, 2 * pi, n);
            arc(out, f.origin, y, z, r, 0, 2 * pi, n);
            arc(out, f.origin, z, x, r, 0, 2 * pi, n);
            break;
        }
        case Collider::Kind::Capsule: {
            const Vec2 rh = capsuleRadiusAndHalfSegment(collider, f.scale);
            const float r = rh.x;
            // These are the centres of the end caps. When the half segment is 0 they coincide and
            // the outline becomes that of a sphere.
            const Vec3 top = f.origin + y * rh.y, bottom = f.origin - y * rh.y;
            arc(out, top, x, z, r, 0, 2 * pi, n);
            arc(out, bottom, x, z, r, 0, 2 * pi, n);
            for (const Vec3& side : {x, -x, z, -z})
                out.push_back({top + side * r, bottom + side * r});
            // A half circle gets half the pieces, 8 for 16. At least two are needed, since a
            // single piece would run straight across the diameter and miss the pole.
            const int half = std::max(2, n / 2);
            arc(out, top, x, y, r, 0, pi, half);
            arc(out, top, z, y, r, 0, pi, half);
            // The negated y axis makes these arcs bulge downwards, mirroring the top cap.
            arc(out, bottom, x, -y, r, 0, pi, half);
            arc(out, bottom, z, -y, r, 0, pi, half);
            break;
        }
        case Collider::Kind::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(collider);
            const Transform& t = collider.sceneObject().transform();
            // Vertices go through the object's full matrix instead of the frame, whose scale has
            // lost its signs.
            const Mat4 toWorld = t.localToWorld();
            const std::vector<Vec3>& v = mesh.vertices();
            const std::vector<int>& idx = mesh.indices();
            auto world = [&](int i) {
                return Vec3(toWorld * Vec4(v[size_t(i)] + collider.center(), 1.0f));
            };
            // The modulo closes each triangle back to its first corner. An edge shared by two
            // triangles is added twice, and leftover indices short of a full triple are ignored.
            for (size_t i = 0; i + 2 < idx.size(); i += 3)
                for (size_t k = 0; k < 3; ++k)
                    out.push_back({world(idx[i + k]), world(idx[i + (k + 1) % 3])});
            break;
        }
    }
}

}  // namespace gl
