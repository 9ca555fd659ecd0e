#pragma once
// Meshes built from primitives, and composite models made of primitive parts. Sizes match the
// usual unit primitives so content scales them: box 1 x 1 x 1, sphere diameter 1, capsule and
// cylinder 2 high and 1 across (along y), cone 1 high with a base of diameter 1 (apex up),
// plane 1 x 1 on the xz plane facing +y. All are centred on the origin.
#include "platform/core/math.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace gl {

enum class Primitive : uint8_t { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad, Count };

// Quad: 1 x 1 on the xy plane facing -z (towards a camera looking down +z).
std::string_view primitiveName(Primitive p);

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;  // triangles, counter-clockwise seen from outside
    Vec3 boundsMin{0.0f}, boundsMax{0.0f};
};

// How finely curved primitives are cut: the renderer picks by size on screen, so a crowd of
// small figures costs few triangles while a big close-up object stays round.
enum class MeshDetail : uint8_t { Tiny, Low, Medium, High, Count };

// The shared CPU copy of a primitive, built once per process.
const MeshData& primitiveMesh(Primitive p, MeshDetail detail = MeshDetail::High);

// One part of a composite model: a primitive placed in the model's space, drawn with the
// renderer's material at `materialIndex` (clamped to the renderer's list).
struct ModelPart {
    Primitive primitive = Primitive::Box;
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
    int materialIndex = 0;

    Mat4 localMatrix() const;
};

struct Model {
    std::vector<ModelPart> parts;
    // The model's bounds in its own space (over every part), for shadows and culling.
    void bounds(Vec3& outMin, Vec3& outMax) const;
    static std::shared_ptr<const Model> single(Primitive p);
};

using ModelPtr = std::shared_ptr<const Model>;

}  // namespace gl
