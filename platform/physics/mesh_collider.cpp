/*
 * Checks a whole triangle list before touching the stored one, so a refusal at any stage leaves
 * both members as they were. Empty lists pass every check.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace gl {

bool MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
    const auto refuse = [&](std::string_view why) {
        logLine(concat("MeshCollider::setMesh refused on '", sceneObject().name(), "': ", why));
        return false;
    };
    if (indices.size() % 3 != 0) return refuse("the index count is not a multiple of 3");
    for (const Vec3& v : vertices)
        if (!isFinite(v)) return refuse("a vertex is not finite");
    for (int i : indices)
        if (i < 0 || size_t(i) >= vertices.size()) return refuse("an index is out of range");
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // Comes after both moves, so whatever reacts to it sees vertices and indices that match.
    shapeChanged();
    return true;
}

}  // namespace gl
