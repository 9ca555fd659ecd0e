#pragma once
// A triangle mesh in the object's local space. Static, it collides as the exact triangles; on an
// object with a Rigidbody it collides as the convex hull of its vertices.
#include "platform/physics/collider.h"

#include <vector>

namespace gl {

class MeshCollider : public Collider {
public:
    Kind kind() const override { return Kind::Mesh; }

    // Three indices per triangle, each naming an entry of `vertices`. A mesh with non-finite
    // vertices or bad indices is refused (logged) and the old mesh is kept.
    bool setMesh(std::vector<Vec3> vertices, std::vector<int> indices);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    std::vector<Vec3> vertices_;
    std::vector<int> indices_;
};

}  // namespace gl
