#pragma once
// The crowd configuration shared by the navigation system and its benchmark, so the bare
// library and this layer are measured doing exactly the same work.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <memory>

namespace gl::nav_detail {

struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};
using CrowdPtr = std::unique_ptr<dtCrowd, CrowdDeleter>;

// Null when Detour refuses (out of memory).
CrowdPtr makeCrowd(int maxAgents, float maxAgentRadius, dtNavMesh& mesh);

// Steering for one agent: avoidance, separation and path shortcuts on.
dtCrowdAgentParams makeAgentParams(float radius, float height, float speed, float acceleration);

}  // namespace gl::nav_detail
