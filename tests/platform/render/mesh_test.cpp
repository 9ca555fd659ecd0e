// Primitive meshes at every detail level: documented sizes, no degenerate triangles, and every
// triangle wound to face the way its normals point (what back-face culling relies on).
#include "platform/render/mesh.h"

#include <gtest/gtest.h>

namespace gl {
namespace {

// Builds each primitive at each detail level and checks its extent and its triangles. A case pairs
// a primitive with its full size; the test compares that with the mesh's stored bounds, then walks
// the index list three at a time to test area and winding. A separate test places two parts in a
// model and checks that the combined bounds respect position and rotation.
struct MeshCase {
    Primitive primitive;
    Vec3 size;
};

class PrimitiveMeshes : public ::testing::TestWithParam<MeshCase> {};

TEST_P(PrimitiveMeshes, AreSizedClosedOverAndWoundOutwardAtEveryDetail) {
    for (int level = 0; level < int(MeshDetail::Count); ++level) {
        const MeshData& m = primitiveMesh(GetParam().primitive, MeshDetail(level));
        SCOPED_TRACE(testing::Message()
                     << primitiveName(GetParam().primitive) << " level " << level);
        const Vec3 size = m.boundsMax - m.boundsMin;
        // Coarse cuts are polygons inside the round outline: never larger, a little narrower.
        for (int a = 0; a < 3; ++a) {
            EXPECT_LE(size[a], GetParam().size[a] + 1e-4f);
            // A capsule 2 high may measure from 1.7 up to 2.0001. On a flat axis, such as the
            // plane's y, both limits close in on 0.
            EXPECT_GE(size[a], GetParam().size[a] * 0.85f);
        }
        // The loop reads indices in threes, so a leftover index must stop the test here.
        ASSERT_EQ(m.indices.size() % 3, 0u);
        ASSERT_FALSE(m.indices.empty());
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const MeshVertex& a = m.vertices.at(m.indices[i]);
            const MeshVertex& b = m.vertices.at(m.indices[i + 1]);
            const MeshVertex& c = m.vertices.at(m.indices[i + 2]);
            // Its length is twice the triangle's area and its direction follows the winding, so
            // swapping two indices flips the sign of the dot product below.
            const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            ASSERT_GT(glm::length(face), 1e-6f) << "degenerate triangle " << i / 3;
            const Vec3 normals = a.normal + b.normal + c.normal;
            EXPECT_GT(glm::dot(face, normals), 0.0f) << "triangle " << i / 3 << " faces inward";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, PrimitiveMeshes,
    ::testing::Values(MeshCase{Primitive::Box, {1, 1, 1}}, MeshCase{Primitive::Sphere, {1, 1, 1}},
                      MeshCase{Primitive::Capsule, {1, 2, 1}},
                      MeshCase{Primitive::Cylinder, {1, 2, 1}},
                      MeshCase{Primitive::Cone, {1, 1, 1}}, MeshCase{Primitive::Plane, {1, 0, 1}},
                      MeshCase{Primitive::Quad, {1, 1, 0}}),
    [](const auto& param) { return std::string(primitiveName(param.param.primitive)); });

TEST(ModelBounds, CoverEveryPlacedPart) {
    Model model;
    model.parts.push_back({Primitive::Box, {2, 0, 0}, Quat(1, 0, 0, 0), Vec3(1), 0});
    model.parts.push_back({Primitive::Capsule, {0, 0, 0}, angleAxis(90, {0, 0, 1}), Vec3(1), 0});
    Vec3 lo, hi;
    model.bounds(lo, hi);
    // Turned 90 degrees about z, the 2 unit capsule spans -1 to 1 in x and only 0.5 up in y. The
    // box at x = 2 adds half its width to reach 2.5.
    EXPECT_NEAR(lo.x, -1.0f, 1e-4f);  // the capsule lies along x
    EXPECT_NEAR(hi.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hi.y, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace gl
