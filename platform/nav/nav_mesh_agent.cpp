/*
 * Holds an agent's tuning and destination state and forwards changes to the navigation system,
 * whose frame update moves the object. Enabling finds the system and registers the agent, but a
 * place in the crowd may come only later, when a mesh is installed, so calls that need the crowd
 * test for it first. Tuning stays in the fields here and is read again on joining, so setters work
 * before that. Disabling clears the destination and leaves the crowd.
 */
#include "platform/nav/nav_mesh_agent.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/nav/internal/navigation_impl.h"

namespace gl {

// Both bounds are inclusive. Setters call this before they assign, so a refused value leaves the
// old one in force.
bool NavMeshAgent::checkSetting(const char* name, float value, float min, float max) const {
    if (isFinite(value) && value >= min && value <= max) return true;
    logLine(concat("Navigation: ", name, " ", value, " refused for the agent of ",
                   sceneObject().name(), " (", min, "..", max, ")"));
    return false;
}

void NavMeshAgent::pushParameters() {
    if (system_) system_->impl_->pushParameters(*this);
}

bool NavMeshAgent::setSpeed(float unitsPerSecond) {
    if (!checkSetting("speed", unitsPerSecond, 0.0f, 1000.0f)) return false;
    speed_ = unitsPerSecond;
    pushParameters();
    return true;
}

bool NavMeshAgent::setAcceleration(float unitsPerSecondSquared) {
    if (!checkSetting("acceleration", unitsPerSecondSquared, 0.0f, 10000.0f)) return false;
    acceleration_ = unitsPerSecondSquared;
    pushParameters();
    return true;
}

// Not pushed to the crowd: the system reads it when it writes the heading back. At 360 degrees per
// second, a 0.02 s frame turns the object by at most 7.2 degrees.
bool NavMeshAgent::setAngularSpeed(float degreesPerSecond) {
    if (!checkSetting("angular speed", degreesPerSecond, 0.0f, 100000.0f)) return false;
    angularSpeed_ = degreesPerSecond;
    return true;
}

bool NavMeshAgent::setStoppingDistance(float units) {
    if (!checkSetting("stopping distance", units, 0.0f, 1e6f)) return false;
    stoppingDistance_ = units;
    return true;
}

// The crowd gets this capped at its own largest radius, while radius_ keeps the full value for the
// arrival test.
bool NavMeshAgent::setRadius(float units) {
    if (!checkSetting("radius", units, 0.05f, 10.0f)) return false;
    radius_ = units;
    pushParameters();
    return true;
}

bool NavMeshAgent::setHeight(float units) {
    if (!checkSetting("height", units, 0.1f, 20.0f)) return false;
    height_ = units;
    pushParameters();
    return true;
}

bool NavMeshAgent::setDestination(const Vec3& point) {
    if (!isFinite(point)) {
        logLine(concat("Navigation: destination (", point.x, ", ", point.y, ", ", point.z,
                       ") refused for the agent of ", sceneObject().name()));
        return false;
    }
    if (!system_) return false;
    NavigationSystem::Impl& nav = *system_->impl_;
    const nav_detail::Swarm::Agent* ag = nav.crowdAgent(*this);
    if (!ag || !ag->onMesh) return false;
    dtPolyRef ref = 0;
    Vec3 nearest;
    if (!nav.findNearest(point, nav.crowd->queryHalfExtents(), ref, nearest)) return false;
    // The same goal again (a human re-aims at legs that stand still): the path the agent
    // follows already leads there, and asking anew would replan it from scratch.
    const bool sameGoal =
        hasDestination_ && !arrived_ && nav.crowd->isHeadingFor(crowdIndex_, ref, nearest);
    // Asked before any field is written, so a refusal keeps the old destination. An arrived agent
    // has had its crowd target reset and must ask again even for the same point.
    if (!sameGoal && !nav.crowd->requestTarget(crowdIndex_, ref, nearest)) return false;
    destination_ = nearest;
    hasDestination_ = true;
    arrived_ = false;
    // Lifts the speed cap left from slowing down for the previous goal; it would otherwise hold
    // the agent back while the new path is searched.
    if (brakingSpeed_ >= 0.0f) {
        brakingSpeed_ = -1.0f;
        nav.pushParameters(*this);
    }
    return true;
}

void NavMeshAgent::setStopped(bool stopped) {
    if (stopped_ == stopped) return;
    stopped_ = stopped;
    if (!system_) return;
    // Stopping sends a top speed of 0 but keeps the path; halt then removes the present velocity
    // at once. Resuming only needs the speed back.
    system_->impl_->pushParameters(*this);
    if (stopped) system_->impl_->halt(*this);
}

bool NavMeshAgent::warp(const Vec3& point) {
    if (!isFinite(point)) {
        logLine(concat("Navigation: warp to (", point.x, ", ", point.y, ", ", point.z,
                       ") refused for the agent of ", sceneObject().name()));
        return false;
    }
    if (!system_ || crowdIndex_ < 0) return false;
    NavigationSystem::Impl& nav = *system_->impl_;
    // The destination is dropped even when no mesh is near. The agent is then off the mesh, and
    // the object still moves to the raw point below.
    const bool placed = nav.placeAt(*this, point);
    hasDestination_ = false;
    arrived_ = false;
    if (brakingSpeed_ >= 0.0f) {
        brakingSpeed_ = -1.0f;
        nav.pushParameters(*this);
    }
    if (placed && nav.crowdAgent(*this)) {
        transform().setPosition(nav.crowd->position(crowdIndex_));
    } else {
        transform().setPosition(point);
    }
    // The next frame compares the object's position with this one; without the update it would
    // take the warp for an outside move and place the agent again.
    lastWrittenPosition_ = transform().position();
    return placed;
}

bool NavMeshAgent::isOnNavMesh() const {
    if (!system_) return false;
    const nav_detail::Swarm::Agent* ag = system_->impl_->crowdAgent(*this);
    return ag && ag->onMesh;
}

bool NavMeshAgent::hasPath() const {
    if (!system_ || !hasDestination_ || arrived_) return false;
    const nav_detail::Swarm::Agent* ag = system_->impl_->crowdAgent(*this);
    return ag && (ag->target == nav_detail::SwarmTarget::Requesting ||
                  ag->target == nav_detail::SwarmTarget::Valid);
}

float NavMeshAgent::remainingDistance() const {
    if (!system_) return 0.0f;
    return system_->impl_->remainingDistance(*this);
}

void NavMeshAgent::onEnable() {
    if (!system_) system_ = engine().system<NavigationSystem>();
    if (!system_) {
        if (!noSystemLogged_)
            logLine(concat("Navigation: the agent of ", sceneObject().name(),
                           " has no navigation system to walk in and does nothing"));
        noSystemLogged_ = true;
        return;
    }
    // Registers the agent even if it cannot join now, so a later mesh install tries it again.
    system_->impl_->enable(*this);
}

void NavMeshAgent::start() {
    // Built by hand, the object may have got its body after the agent joined the crowd.
    if (system_ && crowdIndex_ >= 0 && system_->impl_->bodyDriver)
        system_->impl_->bodyDriver(sceneObject(), true);
}

void NavMeshAgent::onDisable() {
    // A disabled agent forgets where it was going; its stopped flag stays.
    hasDestination_ = false;
    arrived_ = false;
    // A cap left here would limit the agent's speed when it next joins the crowd.
    brakingSpeed_ = -1.0f;
    if (system_) system_->impl_->disable(*this);
}

}  // namespace gl
