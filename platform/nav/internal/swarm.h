#pragma once
// The crowd of agents walking the navigation mesh: path following, steering and overlap
// resolution for up to a few thousand agents chasing one or two points. Internal to the
// navigation layer: it exposes Detour types.
#include "platform/core/math.h"
#include "platform/nav/internal/neighbour_grid.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace gl::nav_detail {

struct SwarmAgentParams {
    float radius = 0.5f;        // units, > 0
    float height = 2.0f;        // units, > 0
    float maxSpeed = 3.5f;      // units per second, >= 0 (0 holds the agent still)
    float maxAcceleration = 8;  // units per second squared, >= 0
};

enum class SwarmTarget : uint8_t {
    None,        // standing: no destination
    Requesting,  // a destination is asked for and its path not yet searched
    Valid,       // the corridor leads to the destination (or as near as the mesh allows)
    Failed,      // no path could be made
};

class Swarm {
public:
    static constexpr int kMaxCorners = 4;

    struct Agent {
        bool active = false;
        bool onMesh = false;  // false: placed off the mesh, out of everyone's way
        SwarmAgentParams params;
        dtPathCorridor corridor;
        SwarmTarget target = SwarmTarget::None;
        dtPolyRef targetRef = 0;  // the destination asked for last
        Vec3 targetPos{0.0f};
        bool queued = false;        // waiting in the path search queue
        float topologyTime = 0.0f;  // seconds since the path was last re-searched nearby
        float desiredSpeed = 0.0f;
        Vec3 velocity{0.0f};
        Vec3 desiredVelocity{0.0f};
        int cornerCount = 0;
        bool cornersStale = true;
        bool neighboursKnown = false;  // looked for since it was last placed  // the corridor
                                       // changed since the corners were found
        float cornerVerts[kMaxCorners * 3] = {};
        unsigned char cornerFlags[kMaxCorners] = {};
        dtPolyRef cornerPolys[kMaxCorners] = {};
    };

    Swarm();
    ~Swarm();
    Swarm(const Swarm&) = delete;
    Swarm& operator=(const Swarm&) = delete;

    // False when Detour refuses (out of memory).
    bool init(int maxAgents, float maxAgentRadius, const dtNavMesh& mesh,
              const dtQueryFilter& filter);

    // The slot of the new agent, placed on the mesh near `position` (or off the mesh when there
    // is none near); -1 when every slot is taken.
    int addAgent(const Vec3& position, const SwarmAgentParams& params);
    void removeAgent(int index);
    void setParams(int index, const SwarmAgentParams& params);

    // Puts the agent on the mesh point nearest `position`, standing, with no destination.
    // False (and the agent off the mesh) when no mesh is near.
    bool place(int index, const Vec3& position);
    // Walks the agent to `pos` on polygon `ref`. A destination near the one it walks to already
    // moves the end of its path; a new one is searched in the next steps.
    bool requestTarget(int index, dtPolyRef ref, const Vec3& pos);
    void resetTarget(int index);
    void halt(int index);  // no velocity at all, this instant

    // Whether the agent is already headed for exactly this destination.
    bool isHeadingFor(int index, dtPolyRef ref, const Vec3& pos) const;

    void update(float seconds);

    const Agent& agent(int index) const { return agents_[size_t(index)]; }
    Vec3 position(int index) const {
        return {posX_[size_t(index)], posY_[size_t(index)], posZ_[size_t(index)]};
    }
    // Box searched round a point for the mesh under it, half sizes in units.
    const float* queryHalfExtents() const { return halfExtents_; }
    const dtNavMeshQuery& query() const { return *query_; }

private:
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    };

    bool wantsPath(int index) const;
    bool isLive(int index) const;  // in the crowd and on the mesh
    void dropServedSearches();
    // One search outward from the goal of the queue's entry, for every agent wanting it; false
    // when too few want it to be worth it.
    bool shareSearch(size_t firstInQueue);
    void searchPaths();
    // Follows `path` (count > 0) to the agent's goal.
    void adoptPath(Agent& agent, const dtPolyRef* path, int count);
    int searchAlone(Agent& agent, int index);  // the search iterations it took
    void optimizeTopology(float seconds);
    void findNeighbours();
    void findCorners(Agent& agent);
    void steer(float seconds);
    void resolveOverlaps();
    void moveAlongMesh(float seconds);
    void setPosition(int index, const float* p);

    std::unique_ptr<Agent[]> agents_;
    std::vector<bool> corridorReady_;  // a corridor's path buffer is made on first use
    int maxAgents_ = 0;
    float halfExtents_[3] = {};
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    dtQueryFilter filter_;

    // Hot per-agent state, struct of arrays by slot.
    std::vector<float> posX_, posY_, posZ_, radius_;
    std::vector<float> movedX_, movedZ_;  // how far the last step really took it, per second
    // The agents walking the mesh this step.
    std::vector<int> live_;
    std::vector<uint8_t> liveFlags_;  // by slot: in live_
    std::vector<float> liveX_, liveZ_;
    std::vector<int32_t> neighbourSlots_;  // kMaxNeighbours slots per slot, nearest first
    std::vector<uint8_t> neighbourCount_;  // by slot
    std::vector<float> pushX_, pushZ_;
    std::vector<float> startX_, startZ_;  // where each live agent began the step
    NeighbourGrid grid_;

    std::vector<int> searchQueue_;  // agents waiting for a path search, oldest first
    uint32_t stepCount_ = 0;
};

}  // namespace gl::nav_detail
