#pragma once
// How the navigation mesh is baked from the level's walkable triangles. The defaults suit
// human-sized agents (0.5 radius, 2 tall) on a level a few hundred units long: a 300 x 40
// level bakes in a few tens of milliseconds.
#include <string>

namespace gl {

struct NavBakeSettings {
    // Horizontal size of one voxel, units (0.05..1). Smaller follows edges more closely and
    // bakes more slowly (the cost grows with the square).
    float cellSize = 0.25f;
    // Vertical size of one voxel, units (0.02..1).
    float cellHeight = 0.1f;
    // The agents the mesh is baked for: walls and drops are kept this far away, units (0..5).
    float agentRadius = 0.5f;
    // Headroom an agent needs, units (0.1..10).
    float agentHeight = 2.0f;
    // Highest ledge an agent steps up without a ramp, units (0..agentHeight).
    float agentMaxClimb = 0.4f;
    // Steepest walkable slope, degrees (0..89).
    float agentMaxSlope = 45.0f;
    // Islands smaller than this area are dropped, square units (>= 0).
    float minRegionArea = 4.0f;
    // Regions smaller than this area are merged into their neighbours, square units (>= 0).
    float mergeRegionArea = 20.0f;
    // Longest edge along the mesh border, units (0 = no limit).
    float maxEdgeLength = 12.0f;
    // How far a simplified border may stray from the voxel outline, units (0.1..3).
    float maxEdgeError = 0.3f;
    // Spacing of the height samples of the detail mesh, units (0 = none; else >= 0.9 cellSize).
    float detailSampleDistance = 1.5f;
    // How far the detail mesh may stray from the voxel surface, units (>= 0).
    float detailSampleMaxError = 0.1f;
};

// Empty when the settings can be baked with; otherwise what is wrong with them.
std::string checkBakeSettings(const NavBakeSettings& settings);

}  // namespace gl
