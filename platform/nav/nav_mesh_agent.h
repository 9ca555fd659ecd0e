#pragma once
// Walks its scene object over the navigation mesh towards a destination, avoiding the other
// agents. While enabled it is in the crowd and owns its object's world position and heading;
// disabled, it leaves the crowd and leaves the object alone (physics may take over). Without a
// navigation system, a mesh or a free crowd slot it does nothing, and says so once.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace gl {

class NavigationSystem;

class NavMeshAgent : public Component {
public:
    // Tuning. Each setter refuses a value that is not finite or out of range with a log line.
    float speed() const { return speed_; }
    bool setSpeed(float unitsPerSecond);  // top speed, 0..1000
    float acceleration() const { return acceleration_; }
    bool setAcceleration(float unitsPerSecondSquared);  // 0..10000
    float angularSpeed() const { return angularSpeed_; }
    bool setAngularSpeed(float degreesPerSecond);  // turning towards the velocity, 0..100000
    float stoppingDistance() const { return stoppingDistance_; }
    bool setStoppingDistance(float units);  // arrives this close to its destination, >= 0
    float radius() const { return radius_; }
    bool setRadius(float units);  // 0.05..10 (the crowd's maximum caps it)
    float height() const { return height_; }
    bool setHeight(float units);  // 0.1..20

    // Starts walking to the mesh point nearest `point` (kept while stopped, walked on resume).
    // False, with nothing changed, when the agent is not on the mesh or the point is not near it
    // (within 2 x the crowd's largest radius across, 1.5 x up and down). A point the agent
    // cannot reach is walked towards as far as the mesh goes.
    bool setDestination(const Vec3& point);
    const Vec3& destination() const { return destination_; }

    bool isStopped() const { return stopped_; }
    void setStopped(bool stopped);
    void stop() { setStopped(true); }  // halts at once, keeping the destination
    void resume() { setStopped(false); }

    // Moves the agent to the mesh point nearest `point` (its destination is dropped).
    bool warp(const Vec3& point);

    bool isOnNavMesh() const;
    // A destination is set and not yet reached (a path that is still being searched counts).
    bool hasPath() const;
    // Along the path when it is known, otherwise in a straight line; 0 without a destination.
    float remainingDistance() const;
    Vec3 velocity() const { return velocity_; }

    void onEnable() override;
    void start() override;
    void onDisable() override;

private:
    friend class NavigationSystem;
    bool checkSetting(const char* name, float value, float min, float max) const;
    void pushParameters();  // to the crowd, if in it

    NavigationSystem* system_ = nullptr;
    int crowdIndex_ = -1;         // -1: not in the crowd
    bool refusedLogged_ = false;  // the crowd was full: said once, not every frame
    bool noSystemLogged_ = false;

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 360.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;

    bool stopped_ = false;
    bool hasDestination_ = false;
    bool arrived_ = false;        // within the stopping distance of the destination
    float brakingSpeed_ = -1.0f;  // speed cap while slowing for the stopping distance; < 0: none
    Vec3 destination_{0.0f};
    Vec3 velocity_{0.0f};
    Vec3 lastWrittenPosition_{0.0f};  // to notice when something else moved the object
    float yaw_ = 0.0f;  // heading about y written last, degrees (read from the object on joining)
};

}  // namespace gl
