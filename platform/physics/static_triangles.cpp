/*
 * Gathers the world-space triangles of colliders that have no rigidbody, as a vertex list plus
 * indices in threes. The collecting method filters the records and their colliders, then hands
 * each box or mesh to a helper that appends to the same two lists. Poses come from the scene
 * transforms, not from the Bullet bodies.
 */
#include "platform/core/scene_object.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/world_impl.h"

#include <array>

namespace gl {

namespace {

void appendBox(const BoxCollider& box, std::vector<Vec3>& vertices, std::vector<int>& indices) {
    const Transform& t = box.sceneObject().transform();
    const Vec3 half = box.size() * 0.5f;
    // Corner numbers count from here, since the lists may already hold other colliders' vertices.
    const int base = int(vertices.size());
    Vec3 middle(0.0f);
    for (int i = 0; i < 8; ++i) {  // bit 0: +x, bit 1: +y, bit 2: +z
        const Vec3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                          (i & 4) ? half.z : -half.z);
        vertices.push_back(t.transformPoint(box.center() + corner));
        // Averages the eight world corners into the box's centre, the reference for which way is
        // out.
        middle += vertices.back() / 8.0f;
    }
    // Each face as a quad of corner numbers going round its edge.
    static constexpr std::array<std::array<int, 4>, 6> kFaces{
        {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}}};
    for (const auto& f : kFaces) {
        const Vec3& a = vertices[size_t(base + f[0])];
        const Vec3& b = vertices[size_t(base + f[1])];
        const Vec3& c = vertices[size_t(base + f[2])];
        const Vec3 faceMiddle = (a + c) * 0.5f;
        // A mirrored transform turns the winding over; keep the normals pointing out.
        const bool outward = glm::dot(glm::cross(b - a, c - a), faceMiddle - middle) >= 0.0f;
        const std::array<int, 4> q = outward ? f : std::array<int, 4>{f[0], f[3], f[2], f[1]};
        // Splits the quad along its first diagonal: with base 8, face {0, 2, 3, 1} gives 8, 10, 11
        // and 8, 11, 9.
        for (int k : {q[0], q[1], q[2], q[0], q[2], q[3]}) indices.push_back(base + k);
    }
}

void appendMesh(const MeshCollider& mesh, std::vector<Vec3>& vertices, std::vector<int>& indices) {
    const Transform& t = mesh.sceneObject().transform();
    const int base = int(vertices.size());
    for (const Vec3& v : mesh.vertices()) vertices.push_back(t.transformPoint(v + mesh.center()));
    for (int i : mesh.indices()) indices.push_back(base + i);
}

}  // namespace

// Appends without clearing, so what the caller already has in the lists stays valid.
void PhysicsWorld::collectStaticTriangles(LayerMask mask, std::vector<Vec3>& vertices,
                                          std::vector<int>& indices) const {
    for (const auto& [object, record] : impl_->records) {
        // The shift binds before the &: layer 3 passes when mask has bit 8 set.
        if (record.rigidbody || !(mask >> object->layer() & 1u)) continue;
        for (const Collider* c : record.colliders) {
            if (c->isTrigger()) continue;
            if (c->kind() == Collider::Kind::Box)
                appendBox(static_cast<const BoxCollider&>(*c), vertices, indices);
            else if (c->kind() == Collider::Kind::Mesh)
                appendMesh(static_cast<const MeshCollider&>(*c), vertices, indices);
        }
    }
}

}  // namespace gl
