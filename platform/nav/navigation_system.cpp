#include "platform/nav/navigation_system.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/nav/internal/navigation_impl.h"
#include "platform/physics/rigidbody.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

namespace gl {

namespace {

// Search pool of the sampling query (the crowd has its own).
constexpr int kQueryNodes = 2048;
// A longer frame is walked in steps of at most this, seconds: a big step overshoots corners.
constexpr float kMaxCrowdStep = 0.1f;
// The most crowd steps one frame takes: a frame longer than this many kMaxCrowdStep (a huge
// time scale) moves the crowd that far and no further, so the work of a frame stays bounded.
constexpr int kMaxCrowdStepsPerFrame = 10;
// Random points outside the circle (Detour picks whole polygons) are drawn again this often.
constexpr int kRandomPointTries = 8;
// Something other than the agent moved its object by more than this, units: follow it.
constexpr float kMovedThreshold = 1e-3f;
// Below this planar speed an agent keeps its heading, units per second.
constexpr float kTurnMinSpeed = 0.05f;
// An agent this close to its destination has arrived, units.
constexpr float kArrivalTolerance = 0.05f;
// The crowd keeps agents a radius away from the mesh's rim, so a destination on the rim is
// never quite reached: an agent within its radius of it and slower than this has arrived,
// units per second.
constexpr float kStalledSpeed = 0.1f;

// Detour's random searches take a plain function; the engine's generator is lent to it for the
// length of one call.
thread_local Random* lentRandom = nullptr;
float lentRandomUnit() {
    // Detour expects [0, 1); value() may return 1 itself.
    return std::min(lentRandom->value(), 0.99999994f);
}

const float* xyz(const Vec3& v) {
    return &v.x;
}

}  // namespace

// ---- the mesh -------------------------------------------------------------------------------

bool NavigationSystem::Impl::install(nav_detail::NavMeshPtr newMesh, int polygons) {
    nav_detail::QueryPtr newQuery(dtAllocNavMeshQuery());
    if (!newQuery || dtStatusFailed(newQuery->init(newMesh.get(), kQueryNodes))) {
        logLine("Navigation: the mesh query could not be created; the old mesh stays");
        return false;
    }
    auto newCrowd = std::make_unique<nav_detail::Swarm>();
    if (!newCrowd->init(crowdSettings.maxAgents, crowdSettings.maxAgentRadius, *newMesh, filter)) {
        logLine("Navigation: the crowd could not be created; the old mesh stays");
        return false;
    }

    std::vector<bool> wasMember(enabledAgents.size());
    for (size_t i = 0; i < enabledAgents.size(); ++i)
        if (NavMeshAgent* a = enabledAgents[i].get()) {
            wasMember[i] = a->crowdIndex_ >= 0;
            a->crowdIndex_ = -1;
        }
    members.assign(size_t(crowdSettings.maxAgents), {});
    memberCount = 0;
    memberEnd = 0;
    crowd = std::move(newCrowd);  // the old crowd goes before the mesh it walks on
    query = std::move(newQuery);
    mesh = std::move(newMesh);
    polygonCount = polygons;

    for (size_t i = 0; i < enabledAgents.size(); ++i) {
        NavMeshAgent* a = enabledAgents[i].get();
        if (!a) continue;
        a->refusedLogged_ = false;  // a new crowd: a refusal is news again
        if (!join(*a) && wasMember[i] && bodyDriver) bodyDriver(a->sceneObject(), false);
    }
    return true;
}

void NavigationSystem::Impl::dropMesh() {
    for (Ref<NavMeshAgent>& ref : members)
        if (NavMeshAgent* a = ref.get()) leave(*a, true);
    crowd.reset();
    query.reset();
    mesh.reset();
    members.clear();
    memberCount = 0;
    memberEnd = 0;
    polygonCount = 0;
}

// ---- agents joining and leaving ----------------------------------------------------------------

void NavigationSystem::Impl::enable(NavMeshAgent& agent) {
    enabledAgents.emplace_back(agent);
    join(agent);
}

void NavigationSystem::Impl::disable(NavMeshAgent& agent) {
    leave(agent, true);
    auto it = std::find(enabledAgents.begin(), enabledAgents.end(), Ref<NavMeshAgent>(agent));
    if (it != enabledAgents.end()) {
        *it = enabledAgents.back();
        enabledAgents.pop_back();
    }
}

bool NavigationSystem::Impl::join(NavMeshAgent& agent) {
    if (!crowd || agent.crowdIndex_ >= 0) return agent.crowdIndex_ >= 0;
    const Vec3 position = agent.transform().position();
    if (!isFinite(position)) {
        logLine(concat("Navigation: the agent of ", agent.sceneObject().name(),
                       " stands at a position that is not finite; it stays off the mesh"));
        return false;
    }
    const int index = crowd->addAgent(position, swarmParams(agent));
    if (index < 0) {
        if (!agent.refusedLogged_)
            logLine(concat("Navigation: the crowd is full (", crowdSettings.maxAgents,
                           " agents); the agent of ", agent.sceneObject().name(),
                           " is refused and does nothing"));
        agent.refusedLogged_ = true;
        return false;
    }
    members[size_t(index)] = Ref<NavMeshAgent>(agent);
    ++memberCount;
    memberEnd = std::max(memberEnd, size_t(index) + 1);
    agent.crowdIndex_ = index;
    agent.lastWrittenPosition_ = position;
    const Vec3 forward = agent.transform().forward();
    agent.yaw_ = std::atan2(forward.x, forward.z) * kRadToDeg;
    agent.velocity_ = Vec3(0.0f);
    if (agent.stopped_) pushParameters(agent);
    if (agent.hasDestination_ && !agent.arrived_) requestTarget(agent);
    if (bodyDriver) bodyDriver(agent.sceneObject(), true);
    return true;
}

void NavigationSystem::Impl::leave(NavMeshAgent& agent, bool handBackToPhysics) {
    agent.velocity_ = Vec3(0.0f);
    if (agent.crowdIndex_ < 0) return;
    crowd->removeAgent(agent.crowdIndex_);
    members[size_t(agent.crowdIndex_)].reset();
    --memberCount;
    agent.crowdIndex_ = -1;
    if (handBackToPhysics && bodyDriver) bodyDriver(agent.sceneObject(), false);
}

// ---- one member ---------------------------------------------------------------------------------

const nav_detail::Swarm::Agent* NavigationSystem::Impl::crowdAgent(
    const NavMeshAgent& agent) const {
    if (!crowd || agent.crowdIndex_ < 0) return nullptr;
    return &crowd->agent(agent.crowdIndex_);
}

nav_detail::SwarmAgentParams NavigationSystem::Impl::swarmParams(const NavMeshAgent& agent) const {
    // A stopped agent keeps its path but has no speed to follow it with.
    float speed = agent.stopped_ ? 0.0f : agent.speed_;
    if (agent.brakingSpeed_ >= 0.0f) speed = std::min(speed, agent.brakingSpeed_);
    return {std::min(agent.radius_, crowdSettings.maxAgentRadius), agent.height_, speed,
            agent.acceleration_};
}

void NavigationSystem::Impl::pushParameters(NavMeshAgent& agent) {
    if (!crowdAgent(agent)) return;
    crowd->setParams(agent.crowdIndex_, swarmParams(agent));
}

void NavigationSystem::Impl::halt(NavMeshAgent& agent) {
    agent.velocity_ = Vec3(0.0f);
    if (crowdAgent(agent)) crowd->halt(agent.crowdIndex_);
}

bool NavigationSystem::Impl::findNearest(const Vec3& point, const float* halfExtents,
                                         dtPolyRef& ref, Vec3& nearest,
                                         const dtQueryFilter* only) const {
    ref = 0;
    if (!query) return false;
    float out[3];
    if (dtStatusFailed(
            query->findNearestPoly(xyz(point), halfExtents, only ? only : &filter, &ref, out)) ||
        ref == 0)
        return false;
    nearest = Vec3(out[0], out[1], out[2]);
    return true;
}

bool NavigationSystem::Impl::placeAt(NavMeshAgent& agent, const Vec3& point) {
    if (!crowdAgent(agent)) return false;
    // Off the mesh it is out of everyone's way and does not move until placed again.
    const bool placed = crowd->place(agent.crowdIndex_, point);
    halt(agent);
    return placed;
}

bool NavigationSystem::Impl::requestTarget(NavMeshAgent& agent) {
    const nav_detail::Swarm::Agent* ag = crowdAgent(agent);
    if (!ag || !ag->onMesh) return false;
    dtPolyRef ref = 0;
    Vec3 nearest;
    if (!findNearest(agent.destination_, crowd->queryHalfExtents(), ref, nearest)) return false;
    return crowd->requestTarget(agent.crowdIndex_, ref, nearest);
}

float NavigationSystem::Impl::remainingDistance(const NavMeshAgent& agent) const {
    if (!agent.hasDestination_) return 0.0f;
    const nav_detail::Swarm::Agent* ag = crowdAgent(agent);
    const Vec3 position = ag ? crowd->position(agent.crowdIndex_) : agent.transform().position();
    if (!ag || agent.arrived_ || ag->target != nav_detail::SwarmTarget::Valid ||
        ag->cornerCount == 0)
        return glm::distance(position, agent.destination_);
    float total = 0.0f;
    const float* previous = xyz(position);
    for (int i = 0; i < ag->cornerCount; ++i) {
        total += dtVdist(previous, &ag->cornerVerts[i * 3]);
        previous = &ag->cornerVerts[i * 3];
    }
    // The corridor is only looked at a few corners ahead; the rest is counted as the crow flies.
    if (!(ag->cornerFlags[ag->cornerCount - 1] & DT_STRAIGHTPATH_END))
        total += dtVdist(previous, xyz(ag->targetPos));
    return total;
}

// ---- the frame ----------------------------------------------------------------------------------

void NavigationSystem::Impl::prepareMembers() {
    for (size_t i = 0; i < memberEnd; ++i) {
        Ref<NavMeshAgent>& ref = members[i];
        NavMeshAgent* agent = ref.get();
        if (!agent) {
            if (ref.handle().generation != 0) {
                crowd->removeAgent(int(i));
                ref.reset();
                --memberCount;
            }
            continue;
        }
        const Vec3 position = agent->transform().position();
        if (glm::distance(position, agent->lastWrittenPosition_) <= kMovedThreshold) continue;
        agent->lastWrittenPosition_ = position;
        if (isFinite(position)) {
            placeAt(*agent, position);
        } else {
            logLine(concat("Navigation: ", agent->sceneObject().name(),
                           " was moved to a position that is not finite; its agent stays put"));
        }
        if (agent->hasDestination_ && !agent->arrived_) requestTarget(*agent);
    }
    while (memberEnd > 0 && members[memberEnd - 1].handle().generation == 0) --memberEnd;
}

void NavigationSystem::Impl::writeBack(NavMeshAgent& agent, float seconds) {
    const Vec3 position = crowd->position(agent.crowdIndex_);
    agent.velocity_ = crowd->agent(agent.crowdIndex_).velocity;
    Transform& transform = agent.transform();
    transform.setPosition(position);
    agent.lastWrittenPosition_ = transform.position();

    const float planarSpeed = std::hypot(agent.velocity_.x, agent.velocity_.z);
    if (planarSpeed < kTurnMinSpeed) return;
    const float targetYaw = std::atan2(agent.velocity_.x, agent.velocity_.z) * kRadToDeg;
    const float turn = std::remainder(targetYaw - agent.yaw_, 360.0f);
    if (std::abs(turn) < 1e-3f) return;  // already facing that way: most frames of a walk
    const float maxTurn = agent.angularSpeed_ * seconds;
    agent.yaw_ = agent.yaw_ + std::clamp(turn, -maxTurn, maxTurn);
    transform.setRotation(angleAxis(agent.yaw_, Vec3(0, 1, 0)));
}

void NavigationSystem::Impl::approach(NavMeshAgent& agent) {
    const float remaining = remainingDistance(agent);
    const float speed = glm::length(agent.velocity_);
    const bool close = remaining <= std::max(agent.stoppingDistance_, kArrivalTolerance);
    const bool stalled =
        remaining <= agent.radius_ + 2.0f * kArrivalTolerance && speed < kStalledSpeed;
    if (close || stalled) {
        agent.arrived_ = true;
        crowd->resetTarget(agent.crowdIndex_);
        if (agent.brakingSpeed_ >= 0.0f) {
            agent.brakingSpeed_ = -1.0f;
            pushParameters(agent);
        }
        return;
    }
    if (agent.stoppingDistance_ <= 0.0f) return;  // the crowd slows down at the goal itself
    // The speed from which the agent's acceleration still halts it at the stopping distance.
    const float canStopFrom =
        std::sqrt(2.0f * agent.acceleration_ * (remaining - agent.stoppingDistance_));
    const float cap = canStopFrom < agent.speed_ ? canStopFrom : -1.0f;
    if (cap < 0.0f && agent.brakingSpeed_ < 0.0f) return;
    agent.brakingSpeed_ = cap;
    pushParameters(agent);
}

// ---- the public face ----------------------------------------------------------------------------

NavigationSystem::NavigationSystem(NavBakeSettings bake, NavCrowdSettings crowd)
    : impl_(std::make_unique<Impl>()) {
    if (std::string bad = checkBakeSettings(bake); !bad.empty()) {
        logLine("Navigation: bad bake settings (" + bad + "); the defaults are used");
        bake = NavBakeSettings{};
    }
    if (!(crowd.maxAgents >= 1 && crowd.maxAgents <= 10000) ||
        !(isFinite(crowd.maxAgentRadius) && crowd.maxAgentRadius >= 0.1f &&
          crowd.maxAgentRadius <= 10.0f)) {
        logLine(concat("Navigation: bad crowd settings (", crowd.maxAgents, " agents, radius ",
                       crowd.maxAgentRadius, "); the defaults are used"));
        crowd = NavCrowdSettings{};
    }
    impl_->bakeSettings = bake;
    impl_->crowdSettings = crowd;
    impl_->bodyDriver = [](SceneObject& object, bool drivenByAgent) {
        if (Rigidbody* body = object.getComponent<Rigidbody>())
            body->setDrivenByAgent(drivenByAgent);
    };
    impl_->filter.setIncludeFlags(nav_detail::kWalkableFlag);
    impl_->filter.setExcludeFlags(0);
}

NavigationSystem::~NavigationSystem() {
    // Agents outliving the system (not in an engine that tears its scene down first) must not
    // call back into it.
    for (Ref<NavMeshAgent>& ref : impl_->enabledAgents)
        if (NavMeshAgent* a = ref.get()) {
            a->crowdIndex_ = -1;
            a->system_ = nullptr;
        }
}

void NavigationSystem::setGeometrySource(GeometrySource source) {
    impl_->geometrySource = std::move(source);
}
void NavigationSystem::setBodyDriver(BodyDriver driver) {
    impl_->bodyDriver = std::move(driver);
}

const NavBakeSettings& NavigationSystem::bakeSettings() const {
    return impl_->bakeSettings;
}
const NavCrowdSettings& NavigationSystem::crowdSettings() const {
    return impl_->crowdSettings;
}

bool NavigationSystem::setBakeSettings(const NavBakeSettings& settings) {
    if (std::string bad = checkBakeSettings(settings); !bad.empty()) {
        logLine("Navigation: bake settings refused: " + bad);
        return false;
    }
    impl_->bakeSettings = settings;
    return true;
}

bool NavigationSystem::bake(const std::vector<Vec3>& vertices, const std::vector<int>& indices) {
    nav_detail::BakeResult result =
        nav_detail::buildNavMesh(vertices, indices, impl_->bakeSettings);
    if (!result.mesh) {
        logLine("Navigation: no mesh baked: " + result.error);
        return false;
    }
    return impl_->install(std::move(result.mesh), result.polygonCount);
}

bool NavigationSystem::hasMesh() const {
    return impl_->mesh != nullptr;
}
int NavigationSystem::polygonCount() const {
    return impl_->polygonCount;
}
int NavigationSystem::agentCount() const {
    return impl_->memberCount;
}

void NavigationSystem::appendMeshEdges(std::vector<std::array<Vec3, 2>>& out, float lift) const {
    const dtNavMesh* mesh = impl_->mesh.get();
    if (!mesh) return;
    for (int t = 0; t < mesh->getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh->getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            auto vertex = [&](int i) {
                const float* v = &tile->verts[size_t(poly.verts[i]) * 3];
                return Vec3(v[0], v[1] + lift, v[2]);
            };
            for (int i = 0; i < poly.vertCount; ++i)
                out.push_back({vertex(i), vertex((i + 1) % poly.vertCount)});
        }
    }
}

NavSample NavigationSystem::samplePosition(const Vec3& point, float maxDistance,
                                           int32_t areaMask) const {
    if (!isFinite(point) || !isFinite(maxDistance) || maxDistance < 0.0f) {
        logLine(concat("Navigation: sample refused: point (", point.x, ", ", point.y, ", ", point.z,
                       "), distance ", maxDistance));
        return {};
    }
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    // Polygon flags are their area's bit (nav_mesh_builder.h): the mask narrows the flags.
    dtQueryFilter areas = impl_->filter;
    areas.setIncludeFlags(
        static_cast<unsigned short>(areas.getIncludeFlags() & uint32_t(areaMask) & 0xffffu));
    dtPolyRef ref = 0;
    NavSample sample;
    if (!impl_->findNearest(point, extents, ref, sample.point, &areas)) return {};
    // The search box reaches into its corners; the answer is within a sphere.
    if (glm::distance(sample.point, point) > maxDistance) return {};
    sample.found = true;
    return sample;
}

NavSample NavigationSystem::randomPointAround(const Vec3& center, float radius,
                                              Random& random) const {
    if (!isFinite(center) || !isFinite(radius) || radius < 0.0f) {
        logLine(concat("Navigation: random point refused: centre (", center.x, ", ", center.y, ", ",
                       center.z, "), radius ", radius));
        return {};
    }
    const float vertical = std::max(radius, impl_->bakeSettings.agentHeight);
    const float extents[3] = {radius, vertical, radius};
    dtPolyRef start = 0;
    Vec3 startPoint;
    if (!impl_->findNearest(center, extents, start, startPoint)) return {};

    struct Lend {
        explicit Lend(Random& r) { lentRandom = &r; }
        ~Lend() { lentRandom = nullptr; }
    } lend(random);
    for (int attempt = 0; attempt < kRandomPointTries; ++attempt) {
        dtPolyRef ref = 0;
        float out[3];
        if (dtStatusFailed(impl_->query->findRandomPointAroundCircle(
                start, xyz(center), radius, &impl_->filter, lentRandomUnit, &ref, out)))
            break;
        const Vec3 point(out[0], out[1], out[2]);
        if (std::hypot(point.x - center.x, point.z - center.z) <= radius) return {true, point};
    }
    // Only big polygons straddling the circle came up: the nearest point is inside it.
    if (std::hypot(startPoint.x - center.x, startPoint.z - center.z) <= radius)
        return {true, startPoint};
    return {};
}

bool NavigationSystem::isOnMesh(const Vec3& point, float tolerance) const {
    if (!isFinite(point) || !isFinite(tolerance) || tolerance < 0.0f) {
        logLine(concat("Navigation: on-mesh test refused: point (", point.x, ", ", point.y, ", ",
                       point.z, "), tolerance ", tolerance));
        return false;
    }
    if (!impl_->query) return false;
    const float reach = std::max(tolerance, 1e-3f);
    const float extents[3] = {reach, reach, reach};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(
            impl_->query->findNearestPoly(xyz(point), extents, &impl_->filter, &ref, nearest)) ||
        ref == 0)
        return false;
    // Over a polygon, or on its rim: the nearest point is straight above or below.
    return std::hypot(nearest[0] - point.x, nearest[2] - point.z) <= 1e-3f &&
           std::abs(nearest[1] - point.y) <= tolerance;
}

void NavigationSystem::update(const Time& time) {
    Impl& s = *impl_;
    if (!s.crowd || s.memberCount == 0) return;
    // Time scale 0 freezes the crowd outright: even a zero step would push overlapping agents.
    if (!(time.deltaTime() > 0.0f) || !isFinite(time.deltaTime())) return;
    const float seconds = std::min(time.deltaTime(), kMaxCrowdStep * kMaxCrowdStepsPerFrame);

    s.prepareMembers();

    const int steps =
        std::clamp(int(std::ceil(seconds / kMaxCrowdStep)), 1, kMaxCrowdStepsPerFrame);
    for (int i = 0; i < steps; ++i) s.crowd->update(seconds / float(steps));

    for (size_t i = 0; i < s.memberEnd; ++i) {
        NavMeshAgent* agent = s.members[i].get();
        if (!agent) continue;
        const nav_detail::Swarm::Agent& ag = s.crowd->agent(int(i));
        if (!ag.onMesh) {
            agent->velocity_ = Vec3(0.0f);
            continue;
        }
        s.writeBack(*agent, seconds);
        if (agent->hasDestination_ && !agent->arrived_ && !agent->stopped_ &&
            ag.target == nav_detail::SwarmTarget::Valid)
            s.approach(*agent);
    }
}

void NavigationSystem::sceneLoaded() {
    if (!impl_->geometrySource) return;
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    impl_->geometrySource(vertices, indices);
    // A mesh never carries over from the scene before: without a new one there is none. A scene
    // with nothing to walk on and nobody to walk (a menu, a splash) needs no word about it.
    if (vertices.empty() && impl_->enabledAgents.empty()) {
        impl_->dropMesh();
        return;
    }
    if (!bake(vertices, indices)) impl_->dropMesh();
}

}  // namespace gl
