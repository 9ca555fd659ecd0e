/*
 * Checks the settings and triangles, then passes them through a chain of stages, each fed by the
 * one before: voxel grid, walkable filters, compact grid, regions, outlines, polygons, height
 * detail and finally the packed Detour tile. The first stage that fails ends the bake with a
 * message and a null mesh. Smart pointers free the Recast intermediates on every way out; only the
 * packed tile buffer is freed by hand, until the mesh takes it over.
 */
#include "platform/nav/internal/nav_mesh_builder.h"

#include "platform/core/log.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstring>

namespace gl::nav_detail {

namespace {

static_assert(sizeof(Vec3) == 3 * sizeof(float), "vertices are handed to Recast as floats");

// Beyond this the voxel grid alone would take hundreds of megabytes: content error.
constexpr long long kMaxGridCells = 16'000'000;
// Recast keeps polygon vertices as 16-bit voxel coordinates.
constexpr int kMaxGridSide = 65'000;

// The free function is a template argument, so the deleter holds no state and each Recast type
// gets its own matching release.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactPtr =
    std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// An empty string means the input is good. The empty check matters to buildNavMesh, which takes
// the address of vertex 0.
std::string checkInput(const std::vector<Vec3>& vertices, const std::vector<int>& indices) {
    if (vertices.empty() || indices.empty()) return "no walkable geometry";
    if (indices.size() % 3 != 0)
        return concat(indices.size(), " indices do not make whole triangles");
    // Recast counts in int and addresses vertex i at float 3 * i, so three times the count must
    // also fit in an int.
    if (vertices.size() > size_t(INT32_MAX / 3)) return "too many vertices";
    for (size_t i = 0; i < vertices.size(); ++i)
        if (!isFinite(vertices[i])) return concat("vertex ", i, " is not a finite point");
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] < 0 || size_t(indices[i]) >= vertices.size())
            return concat("index ", i, " (", indices[i], ") is outside the ", vertices.size(),
                          " vertices");
    return {};
}

rcConfig makeConfig(const NavBakeSettings& s, const float* bmin, const float* bmax) {
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = int(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = int(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = int(s.maxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = s.maxEdgeError / s.cellSize;
    // Areas divide by the cell's area, not its side: 2 square units with a cellSize of 0.5 are 8
    // cells.
    cfg.minRegionArea = int(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = int(s.mergeRegionArea / (s.cellSize * s.cellSize));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = s.detailSampleDistance;
    cfg.detailSampleMaxError = s.detailSampleMaxError;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    // Room above the highest floor, so agents standing on it fit under the grid's ceiling.
    cfg.bmax[1] += s.agentHeight;
    // width and height are the cell counts along x and z; the vertical extent is not part of them.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

BakeResult fail(std::string why) {
    BakeResult r;
    r.error = std::move(why);
    return r;
}

}  // namespace

BakeResult buildNavMesh(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                        const NavBakeSettings& settings) {
    if (std::string bad = checkBakeSettings(settings); !bad.empty())
        return fail("bad bake settings: " + bad);
    if (std::string bad = checkInput(vertices, indices); !bad.empty()) return fail(bad);

    const float* verts = &vertices[0].x;
    const int nverts = int(vertices.size());
    const int ntris = int(indices.size() / 3);
    float bmin[3], bmax[3];
    rcCalcBounds(verts, nverts, bmin, bmax);
    rcConfig cfg = makeConfig(settings, bmin, bmax);
    // The sides are tested apart from the product because a long strip, say 70,000 x 10, has few
    // cells but overruns 16-bit coordinates. The product is taken in long long: 65,000 x 65,000
    // does not fit in an int.
    if (cfg.width > kMaxGridSide || cfg.height > kMaxGridSide ||
        (long long)cfg.width * cfg.height > kMaxGridCells)
        return fail(concat("the geometry spans ", cfg.width, " x ", cfg.height,
                           " cells; raise cellSize or split the level"));

    rcContext ctx(false);  // Recast's own log and timers stay off: failures come back as results
    HeightfieldPtr solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
        return fail("out of memory for the voxel grid");

    // Area 0 is Recast's unwalkable mark. The next call raises only triangles that face up within
    // the slope limit; the rest keep 0 but are still voxelised, so walls and steep slopes block
    // the way.
    std::vector<unsigned char> areas(size_t(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, indices.data(), ntris,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, indices.data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb))
        return fail("the triangles could not be voxelised");

    // This filter can make spans walkable again, such as low kerbs, while the next two only take
    // walkability away. Run later, it could bring back spans they had ruled out.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactPtr chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("out of memory for the compact grid");
    // Nothing below reads the solid grid, so its memory goes back before the later stages allocate
    // theirs.
    solid.reset();
    // Shrinks the area by the agent's radius, so that a path for the agent's centre keeps its body
    // clear of walls. It comes before the regions, which divide up what is left.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
        return fail("the walkable area could not be eroded");
    // The regions grow from the distance field, so it must be built first. The border size is 0
    // because a single tile has no neighbours to overlap.
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("the walkable regions could not be built");

    ContoursPtr contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return fail("the region outlines could not be built");
    PolyMeshPtr poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly))
        return fail("the polygons could not be built");
    // Recast counts an empty result as success, for example when every surface is too steep or too
    // narrow for the agent.
    if (poly->npolys == 0) return fail("no walkable area is left after baking");
    DetailPtr detail(rcAllocPolyMeshDetail());
    // Heights are sampled from the compact grid, which therefore has to outlive the polygon stage.
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail))
        return fail("the height detail could not be built");

    // Voxels round the surface up: a floor at y = 0 comes out as a mesh up to one cellHeight
    // above it. Lowered by that much, the mesh lies on or just under the floor, so an object
    // standing on the ground is never below the mesh under it.
    for (int i = 0; i < detail->nverts; ++i) detail->verts[i * 3 + 1] -= cfg.ch;

    // Recast leaves the flags at 0, and a Detour filter passes only polygons that share a bit with
    // its include flags: without this, queries would find nothing.
    for (int i = 0; i < poly->npolys; ++i) {
        poly->flags[i] = kWalkableFlag;
        poly->areas[i] = kWalkableArea;
    }

    dtNavMeshCreateParams params;
    // Zeroed fields mean no off-mesh links and tile position 0, 0.
    std::memset(&params, 0, sizeof(params));
    // These pointers are borrowed from poly and detail, which must stay alive until
    // dtCreateNavMeshData has copied them into its own buffer.
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour wants the agent's size in world units, so it comes from the settings and not from the
    // cell counts in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    // Polygon vertices are stored as cell steps above bmin, so lowering the bounds lowers them
    // too. The detail vertices are world positions and were shifted above; both must move by the
    // same cellHeight or the two surfaces would part.
    params.bmin[1] -= cfg.ch;
    params.bmax[1] -= cfg.ch;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize))
        return fail(concat("the mesh is too large for one tile (", poly->nverts, " vertices)"));
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh) {
        dtFree(data);
        return fail("out of memory for the mesh");
    }
    // With DT_TILE_FREE_DATA a successful init makes the mesh the owner of data, which must not be
    // freed here afterwards.
    if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);  // not owned by the mesh when init fails
        return fail("the mesh data was refused");
    }
    BakeResult result;
    result.mesh = std::move(mesh);
    result.polygonCount = poly->npolys;
    return result;
}

}  // namespace gl::nav_detail
