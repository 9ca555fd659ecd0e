#pragma once
// Bakes triangles into a single-tile Detour mesh with the Recast voxel pipeline. Internal to the
// navigation layer (and its benchmark): it exposes Detour types.
#include "platform/core/math.h"
#include "platform/nav/nav_bake_settings.h"

#include <DetourNavMesh.h>

#include <memory>
#include <string>
#include <vector>

namespace gl::nav_detail {

// The one area the baker makes: everything walkable costs the same.
constexpr unsigned char kWalkableArea = 0;
// A polygon's flags are the bit of its area, so a query restricted to areas (a mask with bit n
// for area n) filters on the flags. Every polygon carries this one; the query filters include it.
constexpr unsigned short kWalkableFlag = 1u << kWalkableArea;

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct BakeResult {
    NavMeshPtr mesh;    // null when nothing was baked
    std::string error;  // why, when mesh is null
    int polygonCount = 0;
};

// Checks the input (finite vertices, whole triangles, indices in range) before any of it
// reaches Recast.
BakeResult buildNavMesh(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                        const NavBakeSettings& settings);

}  // namespace gl::nav_detail
