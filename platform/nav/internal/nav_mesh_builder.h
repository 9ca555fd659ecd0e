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

// Every polygon carries this flag; the query filter includes it.
constexpr unsigned short kWalkableFlag = 0x01;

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
