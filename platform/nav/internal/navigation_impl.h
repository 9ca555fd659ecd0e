#pragma once
// The state behind NavigationSystem, shared with NavMeshAgent's source. Internal: it exposes
// Detour types.
#include "platform/core/object.h"
#include "platform/nav/internal/nav_mesh_builder.h"
#include "platform/nav/internal/swarm.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation_system.h"

#include <DetourNavMeshQuery.h>

#include <vector>

namespace gl {

namespace nav_detail {

struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};
using QueryPtr = std::unique_ptr<dtNavMeshQuery, QueryDeleter>;

}  // namespace nav_detail

struct NavigationSystem::Impl {
    NavBakeSettings bakeSettings;
    NavCrowdSettings crowdSettings;
    GeometrySource geometrySource;
    BodyDriver bodyDriver;

    nav_detail::NavMeshPtr mesh;
    nav_detail::QueryPtr query;  // for sampling; the crowd keeps its own
    std::unique_ptr<nav_detail::Swarm> crowd;
    dtQueryFilter filter;
    int polygonCount = 0;

    std::vector<Ref<NavMeshAgent>> enabledAgents;  // in the crowd or waiting to join it
    std::vector<Ref<NavMeshAgent>> members;        // by crowd index
    int memberCount = 0;
    size_t memberEnd = 0;  // one past the highest crowd index in use: the frame loops stop there

    // Takes a freshly baked mesh and puts the enabled agents on it.
    bool install(nav_detail::NavMeshPtr newMesh, int polygons);
    void dropMesh();

    void enable(NavMeshAgent& agent);
    void disable(NavMeshAgent& agent);
    bool join(NavMeshAgent& agent);
    void leave(NavMeshAgent& agent, bool handBackToPhysics);

    // Crowd-side operations of one member agent.
    const nav_detail::Swarm::Agent* crowdAgent(const NavMeshAgent& agent) const;
    nav_detail::SwarmAgentParams swarmParams(const NavMeshAgent& agent) const;
    void pushParameters(NavMeshAgent& agent);
    void halt(NavMeshAgent& agent);
    // On the polygons `only` lets through (the system's filter when null).
    bool findNearest(const Vec3& point, const float* halfExtents, dtPolyRef& ref, Vec3& nearest,
                     const dtQueryFilter* only = nullptr) const;
    bool placeAt(NavMeshAgent& agent, const Vec3& point);  // false: not near the mesh
    bool requestTarget(NavMeshAgent& agent);
    float remainingDistance(const NavMeshAgent& agent) const;
    // Arrival at the destination, and braking to arrive at the stopping distance.
    void approach(NavMeshAgent& agent);

    // Before the crowd moves: frees the slots of agents torn down without a disable, and
    // re-places agents whose objects something else moved.
    void prepareMembers();
    void writeBack(NavMeshAgent& agent, float seconds);
};

}  // namespace gl
