// Our own crowd, in place of DetourCrowd's. The game's agents are a swarm: hundreds to
// thousands of humans running at one of two points by the legs. DetourCrowd steers each agent
// by sampling candidate velocities against every neighbour and wall (its obstacle avoidance),
// queries a proximity grid of linked buckets, and searches a path per agent; at a thousand
// humans that was most of a frame. A swarm needs less and can share more:
// - neighbours come from a uniform grid rebuilt each step over contiguous arrays (counting
//   sort), nearest six kept as Detour keeps them, each agent's list refreshed every other step;
// - steering is cheap and local: towards the next corner with turns anticipated, separation
//   from neighbours, a turn away from a neighbour it is on course to meet, a slide past one it
//   would walk into, an acceleration limit, then a few rounds of pushing overlapping agents
//   apart, and the move clamped to the mesh by the path corridor (which is what keeps agents
//   off walls and on the mesh, so no wall segments are gathered);
// - agents whose goal moves a little (the legs took a step) drag the end of their corridor
//   along instead of searching again, and agents that want a path to the same goal share one
//   search outward from it.
// Detour's mesh, queries and path corridor do the geometry.
#include "platform/nav/internal/swarm.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gl::nav_detail {

namespace {

// Polygons a corridor holds (as DetourCrowd's); a longer path is followed as far as it goes.
constexpr int kMaxPath = 256;
// Search nodes of the swarm's query, at least; a mesh with more polygons gets one a polygon.
constexpr int kMinSearchNodes = 4096;
// Path search work per step, in search iterations (one polygon expanded each): agents over it
// wait for the next step, walking the path they have.
constexpr int kSearchIterationsPerStep = 8192;
// At least this many agents wanting one goal in a step search outward from the goal once
// instead of each searching on its own.
constexpr int kSharedSearchMinAgents = 3;
// Shared searches per step (each covers the mesh reachable from its goal), and how many of the
// oldest waiting agents' goals are looked at for one.
constexpr int kSharedSearchesPerStep = 2;
constexpr size_t kSharedSearchTries = 16;
// A goal moved at most this far is dragged along the mesh rather than searched anew, units.
constexpr float kDragTargetReach = 12.0f;
// How often an agent re-searches its path nearby for a better one, seconds, and how many do
// so in one step.
constexpr float kTopologyInterval = 0.5f;
constexpr int kTopologyPerStep = 2;
// Corners ahead are looked for again every this many steps, staggered across agents, and every
// step within this many radii of a corner to turn at.
constexpr uint32_t kCornersEvery = 4;
constexpr float kTurnNearRadii = 3.0f;
// Corners are looked for this many polygons along the corridor (about as many units times the
// polygons' size), and one closer than this is passed, units.
constexpr int kCornerLookAheadPolys = 12;
constexpr float kPassedCorner = 0.01f;
// One corner refresh in this many also shortcuts the path towards a visible point ahead.
constexpr uint32_t kVisibilityEvery = 2;
// How far ahead the shortcut looks, in agent radii.
constexpr float kVisibilityRangeRadii = 30.0f;
// Neighbours are looked for within this many agent radii, every this many steps.
constexpr uint32_t kNeighboursEvery = 2;
constexpr float kNeighbourRangeRadii = 12.0f;
// How strongly neighbours push each other apart before they touch (units per second at
// contact, fading to nothing at the neighbour range).
constexpr float kSeparationWeight = 2.0f;
// Neighbours on course to meet within this many seconds turn away from each other, with this
// share of their top speed at most (less the later they would meet).
constexpr float kAvoidHorizon = 2.0f;
constexpr float kAvoidWeight = 0.5f;
// A neighbour closer than this past touching is slid past, not walked into, units.
constexpr float kContactMargin = 0.2f;
// Rounds of pushing overlapping agents apart per step, and the share of an overlap each round
// removes.
constexpr int kOverlapIterations = 4;
constexpr float kOverlapResolveFactor = 0.7f;
// A step moving an agent less than this is not taken, units.
constexpr float kSmallestMove = 1e-3f;
// An agent slows down this many radii from the end of its path.
constexpr float kSlowDownRadii = 2.0f;

float dist2D(const float* a, const float* b) {
    return std::hypot(a[0] - b[0], a[2] - b[2]);
}

}  // namespace

Swarm::Swarm() = default;
Swarm::~Swarm() = default;

bool Swarm::init(int maxAgents, float maxAgentRadius, const dtNavMesh& mesh,
                 const dtQueryFilter& filter) {
    maxAgents_ = maxAgents;
    filter_ = filter;
    halfExtents_[0] = maxAgentRadius * 2.0f;
    halfExtents_[1] = maxAgentRadius * 1.5f;
    halfExtents_[2] = maxAgentRadius * 2.0f;
    int polygons = 0;
    for (int t = 0; t < mesh.getMaxTiles(); ++t)
        if (const dtMeshTile* tile = mesh.getTile(t); tile && tile->header)
            polygons += tile->header->polyCount;
    query_.reset(dtAllocNavMeshQuery());
    const int nodes = std::clamp(polygons + 16, kMinSearchNodes, 65000);
    if (!query_ || dtStatusFailed(query_->init(&mesh, nodes))) return false;
    agents_ = std::make_unique<Agent[]>(size_t(maxAgents));
    corridorReady_.assign(size_t(maxAgents), false);
    posX_.assign(size_t(maxAgents), 0.0f);
    posY_.assign(size_t(maxAgents), 0.0f);
    posZ_.assign(size_t(maxAgents), 0.0f);
    radius_.assign(size_t(maxAgents), 0.5f);
    movedX_.assign(size_t(maxAgents), 0.0f);
    movedZ_.assign(size_t(maxAgents), 0.0f);
    neighbourSlots_.assign(size_t(maxAgents) * NeighbourGrid::kMaxNeighbours, 0);
    neighbourCount_.assign(size_t(maxAgents), 0);
    liveFlags_.assign(size_t(maxAgents), 0);
    return true;
}

int Swarm::addAgent(const Vec3& position, const SwarmAgentParams& params) {
    int index = -1;
    for (int i = 0; i < maxAgents_; ++i)
        if (!agents_[size_t(i)].active) {
            index = i;
            break;
        }
    if (index < 0) return -1;
    if (!corridorReady_[size_t(index)]) {
        if (!agents_[size_t(index)].corridor.init(kMaxPath)) return -1;
        corridorReady_[size_t(index)] = true;
    }
    Agent& a = agents_[size_t(index)];
    a.active = true;
    setParams(index, params);
    place(index, position);
    return index;
}

void Swarm::removeAgent(int index) {
    Agent& a = agents_[size_t(index)];
    a.active = false;
    a.onMesh = false;
    a.target = SwarmTarget::None;
    // A queued search stays queued and finds the slot empty (or serves its next agent).
}

void Swarm::setParams(int index, const SwarmAgentParams& params) {
    agents_[size_t(index)].params = params;
    radius_[size_t(index)] = params.radius;
}

void Swarm::setPosition(int index, const float* p) {
    posX_[size_t(index)] = p[0];
    posY_[size_t(index)] = p[1];
    posZ_[size_t(index)] = p[2];
}

bool Swarm::place(int index, const Vec3& position) {
    Agent& a = agents_[size_t(index)];
    a.target = SwarmTarget::None;
    a.cornerCount = 0;
    a.topologyTime = 0.0f;
    halt(index);
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(
            query_->findNearestPoly(&position.x, halfExtents_, &filter_, &ref, nearest)) ||
        ref == 0) {
        a.onMesh = false;
        setPosition(index, &position.x);
        return false;
    }
    a.onMesh = true;
    a.neighboursKnown = false;
    a.corridor.reset(ref, nearest);
    setPosition(index, nearest);
    return true;
}

bool Swarm::requestTarget(int index, dtPolyRef ref, const Vec3& pos) {
    Agent& a = agents_[size_t(index)];
    if (!a.active || !a.onMesh || ref == 0) return false;
    a.targetRef = ref;
    a.targetPos = pos;
    // A goal near the end of the corridor (the legs took a step, or a standing agent is sent
    // close by): walk the corridor's end over to it, no search needed when nothing is between.
    if (dist2D(a.corridor.getTarget(), &pos.x) <= kDragTargetReach &&
        a.corridor.moveTargetPosition(&pos.x, query_.get(), &filter_) &&
        a.corridor.getLastPoly() == ref && dist2D(a.corridor.getTarget(), &pos.x) < 1e-3f) {
        a.target = SwarmTarget::Valid;
        a.cornersStale = true;
        return true;
    }
    a.cornersStale = true;  // the corridor's end may have moved, whatever came of it
    a.target = SwarmTarget::Requesting;
    if (!a.queued) {
        a.queued = true;
        searchQueue_.push_back(index);
    }
    return true;
}

void Swarm::resetTarget(int index) {
    Agent& a = agents_[size_t(index)];
    a.target = SwarmTarget::None;
    a.cornerCount = 0;
    const Vec3 at = position(index);
    if (a.onMesh) a.corridor.reset(a.corridor.getFirstPoly(), &at.x);
}

void Swarm::halt(int index) {
    Agent& a = agents_[size_t(index)];
    a.velocity = Vec3(0.0f);
    movedX_[size_t(index)] = movedZ_[size_t(index)] = 0.0f;
    a.desiredVelocity = Vec3(0.0f);
    a.desiredSpeed = 0.0f;
}

bool Swarm::isHeadingFor(int index, dtPolyRef ref, const Vec3& pos) const {
    const Agent& a = agents_[size_t(index)];
    return (a.target == SwarmTarget::Requesting || a.target == SwarmTarget::Valid) &&
           a.targetRef == ref && a.targetPos == pos;
}

// ---- paths ---------------------------------------------------------------------------------

void Swarm::adoptPath(Agent& a, const dtPolyRef* path, int count) {
    float end[3];
    dtVcopy(end, &a.targetPos.x);
    // Short of the goal (it cannot be reached): aim at the nearest point of the last polygon.
    if (path[count - 1] != a.targetRef &&
        dtStatusFailed(query_->closestPointOnPoly(path[count - 1], &a.targetPos.x, end, nullptr))) {
        a.target = SwarmTarget::Failed;
        return;
    }
    a.corridor.setCorridor(end, path, count);
    a.cornersStale = true;
    a.target = SwarmTarget::Valid;
    a.topologyTime = 0.0f;
}

int Swarm::searchAlone(Agent& a, int index) {
    const Vec3 from = position(index);
    dtPolyRef path[kMaxPath];
    int count = 0;
    int iterations = 0;
    query_->initSlicedFindPath(a.corridor.getFirstPoly(), a.targetRef, &from.x, &a.targetPos.x,
                               &filter_);
    query_->updateSlicedFindPath(kSearchIterationsPerStep, &iterations);
    if (dtStatusFailed(query_->finalizeSlicedFindPath(path, &count, kMaxPath)) || count == 0) {
        a.target = SwarmTarget::Failed;
        a.corridor.reset(a.corridor.getFirstPoly(), &from.x);
    } else {
        adoptPath(a, path, count);
    }
    return std::max(iterations, 1);
}

bool Swarm::wantsPath(int index) const {
    const Agent& a = agents_[size_t(index)];
    return a.active && a.onMesh && a.target == SwarmTarget::Requesting;
}

void Swarm::dropServedSearches() {
    searchQueue_.erase(std::remove_if(searchQueue_.begin(), searchQueue_.end(),
                                      [&](int index) {
                                          if (wantsPath(index)) return false;
                                          agents_[size_t(index)].queued = false;
                                          return true;
                                      }),
                       searchQueue_.end());
}

bool Swarm::shareSearch(size_t first) {
    const dtPolyRef goalRef = agents_[size_t(searchQueue_[first])].targetRef;
    const Vec3 goal = agents_[size_t(searchQueue_[first])].targetPos;
    auto wantsGoal = [&](int index) {
        const Agent& a = agents_[size_t(index)];
        return wantsPath(index) && a.targetRef == goalRef && a.targetPos == goal;
    };
    if (std::count_if(searchQueue_.begin() + std::ptrdiff_t(first), searchQueue_.end(), wantsGoal) <
        kSharedSearchMinAgents)
        return false;
    dtPolyRef found[1];
    int foundCount = 0;
    // Everything reachable from the goal: the radius only has to be larger than the mesh.
    query_->findPolysAroundCircle(goalRef, &goal.x, 1e5f, &filter_, found, nullptr, nullptr,
                                  &foundCount, 1);
    for (size_t q = first; q < searchQueue_.size(); ++q) {
        const int index = searchQueue_[q];
        if (!wantsGoal(index)) continue;
        Agent& a = agents_[size_t(index)];
        dtPolyRef path[kMaxPath];
        int count = 0;
        const dtStatus status =
            query_->getPathFromDijkstraSearch(a.corridor.getFirstPoly(), path, &count, kMaxPath);
        // Not reached from the goal, or too long to keep: the agent searches on its own.
        if (dtStatusFailed(status) || dtStatusDetail(status, DT_BUFFER_TOO_SMALL) || count == 0)
            continue;
        std::reverse(path, path + count);  // it runs from the goal out to the agent
        adoptPath(a, path, count);
    }
    return true;
}

void Swarm::searchPaths() {
    dropServedSearches();
    // Agents wanting the same goal share one search outward from it.
    int shared = 0;
    for (size_t q = 0;
         q < searchQueue_.size() && q < kSharedSearchTries && shared < kSharedSearchesPerStep; ++q)
        shared += shareSearch(q) ? 1 : 0;
    dropServedSearches();
    // The rest one by one, oldest first, as far as the step's budget goes.
    int budget = kSearchIterationsPerStep;
    size_t done = 0;
    for (; done < searchQueue_.size() && budget > 0; ++done) {
        const int index = searchQueue_[done];
        budget -= searchAlone(agents_[size_t(index)], index);
        agents_[size_t(index)].queued = false;
    }
    searchQueue_.erase(searchQueue_.begin(), searchQueue_.begin() + std::ptrdiff_t(done));
}

void Swarm::optimizeTopology(float seconds) {
    int done = 0;
    for (const int index : live_) {
        Agent& a = agents_[size_t(index)];
        if (a.target != SwarmTarget::Valid) continue;
        a.topologyTime += seconds;
        if (done < kTopologyPerStep && a.topologyTime >= kTopologyInterval) {
            a.cornersStale |= a.corridor.optimizePathTopology(query_.get(), &filter_);
            a.topologyTime = 0.0f;
            ++done;
        }
    }
}

// ---- steering ------------------------------------------------------------------------------

void Swarm::findNeighbours() {
    const size_t n = live_.size();
    liveX_.resize(n);
    liveZ_.resize(n);
    float largest = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const size_t s = size_t(live_[i]);
        liveX_[i] = posX_[s];
        liveZ_[i] = posZ_[s];
        largest = std::max(largest, radius_[s]);
    }
    // Cells two radii across: a dense crowd has about one agent to a cell.
    grid_.build(liveX_.data(), liveZ_.data(), int(n), std::max(2.0f * largest, 0.1f));
    // Neighbours change little from one step to the next: each agent looks for them every
    // other step (half the crowd each step), and straight away when it joins.
    NeighbourGrid::Neighbour found[NeighbourGrid::kMaxNeighbours];
    for (size_t i = 0; i < n; ++i) {
        const size_t s = size_t(live_[i]);
        Agent& a = agents_[s];
        if (a.neighboursKnown && ((s + stepCount_) % kNeighboursEvery) != 0) continue;
        const float range = std::max(radius_[s] * kNeighbourRangeRadii, radius_[s] + largest);
        const int count = grid_.nearest(int(i), range, found);
        for (int k = 0; k < count; ++k)
            neighbourSlots_[s * NeighbourGrid::kMaxNeighbours + size_t(k)] =
                live_[size_t(found[k].index)];
        neighbourCount_[s] = uint8_t(count);
        a.neighboursKnown = true;
    }
}

bool Swarm::isLive(int index) const {
    return liveFlags_[size_t(index)] != 0;
}

void Swarm::findCorners(Agent& a) {
    // The straightened path of the corridor's first polygons only: a long straight corridor
    // would otherwise be walked to its end for every refresh, to find no corner at all.
    const int polygons = a.corridor.getPathCount();
    const int ahead = std::min(polygons, kCornerLookAheadPolys);
    a.cornerCount = 0;
    if (ahead == 0) return;
    int count = 0;
    query_->findStraightPath(a.corridor.getPos(), a.corridor.getTarget(), a.corridor.getPath(),
                             ahead, a.cornerVerts, a.cornerFlags, a.cornerPolys, &count,
                             kMaxCorners);
    // Past the polygons looked at, the last point is where the corridor goes on, not its end.
    if (ahead < polygons && count > 0) a.cornerFlags[count - 1] &= ~DT_STRAIGHTPATH_END;
    // A corner it stands on is passed.
    int first = 0;
    while (first < count && dtSqr(a.cornerVerts[first * 3] - a.corridor.getPos()[0]) +
                                    dtSqr(a.cornerVerts[first * 3 + 2] - a.corridor.getPos()[2]) <=
                                kPassedCorner * kPassedCorner)
        ++first;
    if (first > 0) {
        std::memmove(a.cornerVerts, a.cornerVerts + first * 3,
                     sizeof(float) * 3 * size_t(count - first));
        std::memmove(a.cornerFlags, a.cornerFlags + first, size_t(count - first));
        std::memmove(a.cornerPolys, a.cornerPolys + first,
                     sizeof(dtPolyRef) * size_t(count - first));
    }
    a.cornerCount = count - first;
}

void Swarm::steer(float seconds) {
    ++stepCount_;
    for (size_t i = 0; i < live_.size(); ++i) {
        const int index = live_[i];
        Agent& a = agents_[size_t(index)];
        const float pos[3] = {posX_[size_t(index)], posY_[size_t(index)], posZ_[size_t(index)]};

        // Corners of the path ahead. Walking straight at a corner they stay the same, so they
        // are looked for again every few steps (staggered across agents), when the path changed,
        // and every step near a corner to turn at.
        if (a.target == SwarmTarget::Valid || a.target == SwarmTarget::Requesting) {
            const bool refresh = a.cornersStale ||
                                 (uint32_t(index) + stepCount_) % kCornersEvery == 0 ||
                                 (a.cornerCount > 0 && !(a.cornerFlags[0] & DT_STRAIGHTPATH_END) &&
                                  dist2D(pos, a.cornerVerts) < a.params.radius * kTurnNearRadii);
            if (refresh) {
                findCorners(a);
                a.cornersStale = false;
                const uint32_t turn = uint32_t(index) + stepCount_;
                if (a.target == SwarmTarget::Valid && a.cornerCount > 0 &&
                    turn % kCornersEvery == 0 && (turn / kCornersEvery) % kVisibilityEvery == 0) {
                    const float* ahead = &a.cornerVerts[std::min(1, a.cornerCount - 1) * 3];
                    const dtPolyRef first = a.corridor.getFirstPoly();
                    const int length = a.corridor.getPathCount();
                    a.corridor.optimizePathVisibility(
                        ahead, a.params.radius * kVisibilityRangeRadii, query_.get(), &filter_);
                    // A shortcut changes the corridor's start, and may skip the corner ahead.
                    a.cornersStale =
                        a.corridor.getPathCount() != length || a.corridor.getFirstPoly() != first;
                }
            }
        } else {
            a.cornerCount = 0;
        }

        // Towards the next corner, bending early towards the one after it.
        float dvel[3] = {0, 0, 0};
        if (a.cornerCount > 0) {
            const float* p0 = &a.cornerVerts[0];
            const float* p1 = &a.cornerVerts[std::min(1, a.cornerCount - 1) * 3];
            float dir0[3] = {p0[0] - pos[0], 0, p0[2] - pos[2]};
            float dir1[3] = {p1[0] - pos[0], 0, p1[2] - pos[2]};
            const float len0 = dtVlen(dir0);
            const float len1 = dtVlen(dir1);
            if (len1 > 0.001f) dtVscale(dir1, dir1, 1.0f / len1);
            dvel[0] = dir0[0] - dir1[0] * len0 * 0.5f;
            dvel[2] = dir0[2] - dir1[2] * len0 * 0.5f;
            const float len = dtVlen(dvel);
            if (len > 1e-6f) dtVscale(dvel, dvel, 1.0f / len);
            // Slowing down for the end of the path.
            const float slowDown = a.params.radius * kSlowDownRadii;
            float toGoal = slowDown;
            if (a.cornerFlags[a.cornerCount - 1] & DT_STRAIGHTPATH_END)
                toGoal = std::min(dist2D(pos, &a.cornerVerts[(a.cornerCount - 1) * 3]), slowDown);
            dtVscale(dvel, dvel, a.params.maxSpeed * toGoal / slowDown);
        }
        a.desiredSpeed = a.params.maxSpeed;

        // Apart from the neighbours, and past those in the way.
        const int32_t* neis = &neighbourSlots_[size_t(index) * NeighbourGrid::kMaxNeighbours];
        const int count = neighbourCount_[size_t(index)];
        if (count > 0) {
            const float range = std::max(a.params.radius * kNeighbourRangeRadii, 1e-3f);
            const float invRangeSq = 1.0f / (range * range);
            float distSq[NeighbourGrid::kMaxNeighbours];
            float push[3] = {0, 0, 0};
            int pushing = 0;
            for (int j = 0; j < count; ++j) {
                const size_t other = size_t(neis[j]);
                const float dx = pos[0] - posX_[other];
                const float dz = pos[2] - posZ_[other];
                distSq[j] = isLive(neis[j]) ? dx * dx + dz * dz : -1.0f;
                if (distSq[j] < 1e-5f || distSq[j] > range * range) continue;
                const float dist = std::sqrt(distSq[j]);
                const float weight = kSeparationWeight * (1.0f - distSq[j] * invRangeSq);
                push[0] += dx * weight / dist;
                push[2] += dz * weight / dist;
                ++pushing;
            }
            if (pushing > 0) {
                dvel[0] += push[0] / float(pushing);
                dvel[2] += push[2] / float(pushing);
            }
            for (int j = 0; j < count; ++j) {
                const size_t other = size_t(neis[j]);
                const float touch = a.params.radius + radius_[other] + kContactMargin;
                if (distSq[j] > touch * touch || distSq[j] < 1e-8f) continue;
                const float dist = std::sqrt(distSq[j]);
                const float nx = (posX_[other] - pos[0]) / dist;
                const float nz = (posZ_[other] - pos[2]) / dist;
                // How the neighbour really moves: one pressed in a crowd stands still whatever it
                // wants, and walking into it only presses harder.
                const float closing =
                    (dvel[0] - movedX_[other]) * nx + (dvel[2] - movedZ_[other]) * nz;
                if (closing <= 0.0f) continue;
                dvel[0] -= closing * nx;
                dvel[2] -= closing * nz;
            }
            // Out of the way of neighbours it is on course to meet within the horizon: a turn
            // away from the point of closest approach, stronger the sooner they would meet.
            float avoid[2] = {0, 0};
            for (int j = 0; j < count; ++j) {
                if (distSq[j] < 1e-8f) continue;
                const size_t other = size_t(neis[j]);
                const float px = posX_[other] - pos[0], pz = posZ_[other] - pos[2];
                const float vx = dvel[0] - movedX_[other], vz = dvel[2] - movedZ_[other];
                const float closingSq = vx * vx + vz * vz;
                if (closingSq < 1e-6f) continue;
                const float t = (px * vx + pz * vz) / closingSq;  // seconds to closest approach
                if (t <= 0.0f || t > kAvoidHorizon) continue;
                const float missX = px - vx * t, missZ = pz - vz * t;
                const float miss = std::sqrt(missX * missX + missZ * missZ);
                if (miss >= a.params.radius + radius_[other]) continue;
                // Head on: turn to the right of the closing direction.
                float awayX = -missX, awayZ = -missZ;
                if (miss < 1e-4f) {
                    awayX = -vz;
                    awayZ = vx;
                }
                const float len = std::sqrt(awayX * awayX + awayZ * awayZ);
                const float weight =
                    kAvoidWeight * a.params.maxSpeed * (1.0f - t / kAvoidHorizon) / len;
                avoid[0] += awayX * weight;
                avoid[1] += awayZ * weight;
            }
            dvel[0] += avoid[0];
            dvel[2] += avoid[1];
            const float speedSq = dvel[0] * dvel[0] + dvel[2] * dvel[2];
            const float desiredSq = a.desiredSpeed * a.desiredSpeed;
            if (speedSq > desiredSq) {
                const float scale = std::sqrt(desiredSq / speedSq);
                dvel[0] *= scale;
                dvel[2] *= scale;
            }
        }
        a.desiredVelocity = Vec3(dvel[0], 0.0f, dvel[2]);
    }

    // Velocities change no faster than the acceleration allows; then everyone moves.
    startX_.resize(live_.size());
    startZ_.resize(live_.size());
    for (size_t i = 0; i < live_.size(); ++i) {
        const int index = live_[i];
        Agent& a = agents_[size_t(index)];
        startX_[i] = posX_[size_t(index)];
        startZ_[i] = posZ_[size_t(index)];
        Vec3 change = a.desiredVelocity - a.velocity;
        const float maxChange = a.params.maxAcceleration * seconds;
        const float changeLen = glm::length(change);
        if (changeLen > maxChange) change *= maxChange / changeLen;
        a.velocity += change;
        if (glm::length(a.velocity) > 1e-4f) {
            posX_[size_t(index)] += a.velocity.x * seconds;
            posY_[size_t(index)] += a.velocity.y * seconds;
            posZ_[size_t(index)] += a.velocity.z * seconds;
        } else {
            a.velocity = Vec3(0.0f);
        }
    }
}

void Swarm::resolveOverlaps() {
    const size_t n = live_.size();
    pushX_.resize(n);
    pushZ_.resize(n);
    for (int iteration = 0; iteration < kOverlapIterations; ++iteration) {
        for (size_t i = 0; i < n; ++i) {
            const size_t s = size_t(live_[i]);
            const int32_t* neis = &neighbourSlots_[s * NeighbourGrid::kMaxNeighbours];
            float px = 0, pz = 0;
            int touching = 0;
            for (int j = 0; j < neighbourCount_[s]; ++j) {
                const size_t o = size_t(neis[j]);
                if (!isLive(neis[j])) continue;
                float dx = posX_[s] - posX_[o];
                float dz = posZ_[s] - posZ_[o];
                const float reach = radius_[s] + radius_[o];
                const float distSq = dx * dx + dz * dz;
                if (distSq > reach * reach) continue;
                const float dist = std::sqrt(distSq);
                float share;
                if (dist < 1e-4f) {
                    // On top of each other: each goes its own way across its own heading (or a
                    // fixed way by slot when standing), so they part instead of staying stacked.
                    const Vec3& h = agents_[s].desiredVelocity;
                    float ax = -h.z, az = h.x;
                    if (ax * ax + az * az < 1e-8f) {
                        const float angle = float(s) * 2.39996f;  // golden angle, radians
                        ax = std::cos(angle);
                        az = std::sin(angle);
                    }
                    const float sign = s > o ? 1.0f : -1.0f;
                    dx = ax * sign;
                    dz = az * sign;
                    share = 0.01f;
                } else {
                    share = (reach - dist) * 0.5f * kOverlapResolveFactor / dist;
                }
                px += dx * share;
                pz += dz * share;
                ++touching;
            }
            if (touching > 0) {
                px /= float(touching);
                pz /= float(touching);
            }
            pushX_[i] = px;
            pushZ_[i] = pz;
        }
        for (size_t i = 0; i < n; ++i) {
            const size_t s = size_t(live_[i]);
            posX_[s] += pushX_[i];
            posZ_[s] += pushZ_[i];
        }
    }
}

void Swarm::moveAlongMesh(float seconds) {
    for (size_t i = 0; i < live_.size(); ++i) {
        const int index = live_[i];
        Agent& a = agents_[size_t(index)];
        const float wanted[3] = {posX_[size_t(index)], posY_[size_t(index)], posZ_[size_t(index)]};
        const float* at = a.corridor.getPos();
        // A nudge too small to see is not worth walking the mesh for.
        if (dtSqr(wanted[0] - at[0]) + dtSqr(wanted[2] - at[2]) > kSmallestMove * kSmallestMove)
            a.corridor.movePosition(wanted, query_.get(), &filter_);
        setPosition(index, a.corridor.getPos());
        movedX_[size_t(index)] = (posX_[size_t(index)] - startX_[i]) / seconds;
        movedZ_[size_t(index)] = (posZ_[size_t(index)] - startZ_[i]) / seconds;
        // Without a goal the corridor is just where the agent stands.
        if (a.target == SwarmTarget::None || a.target == SwarmTarget::Failed)
            a.corridor.reset(a.corridor.getFirstPoly(), a.corridor.getPos());
    }
}

void Swarm::update(float seconds) {
    live_.clear();
    for (int i = 0; i < maxAgents_; ++i) {
        const bool live = agents_[size_t(i)].active && agents_[size_t(i)].onMesh;
        liveFlags_[size_t(i)] = live ? 1 : 0;
        if (live) live_.push_back(i);
    }
    searchPaths();
    optimizeTopology(seconds);
    findNeighbours();
    steer(seconds);
    resolveOverlaps();
    moveAlongMesh(seconds);
}

}  // namespace gl::nav_detail
