#pragma once
// The navigation mesh and the crowd of agents that walk on it. The mesh is baked from the
// scene's walkable triangles when a scene loads (or by a direct bake); agents (NavMeshAgent
// components) join the crowd while they are enabled and move once per frame, in game time, in
// this system's update.
#include "platform/core/engine_system.h"
#include "platform/core/math.h"
#include "platform/nav/nav_bake_settings.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace gl {

class NavMeshAgent;
class Random;
class SceneObject;

// The outcome of a search of the mesh: `point` is meaningful only when `found`.
struct NavSample {
    bool found = false;
    Vec3 point{0.0f};
};

// Areas of the mesh a query may use: bit n for area n (areas 0..15). The baker makes one area,
// 0, the walkable ground, so a mask without bit 0 finds nothing.
inline constexpr int32_t kAllNavAreas = -1;

struct NavCrowdSettings {
    // Agents on the mesh at once (1..10000); one more is refused with a log line.
    int maxAgents = 1024;
    // Largest agent radius, units (0.1..10); larger agents walk with this radius.
    float maxAgentRadius = 2.0f;
};

class NavigationSystem : public EngineSystem {
public:
    // Fills the level's walkable triangles: vertices in world units, three indices a triangle.
    using GeometrySource = std::function<void(std::vector<Vec3>&, std::vector<int>&)>;
    // Hands an object with an agent to physics (false) or takes it from physics (true), as the
    // agent leaves or joins the crowd. By default it switches the object's Rigidbody.
    using BodyDriver = std::function<void(SceneObject&, bool drivenByAgent)>;

    explicit NavigationSystem(NavBakeSettings bake = {}, NavCrowdSettings crowd = {});
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    void setGeometrySource(GeometrySource source);
    void setBodyDriver(BodyDriver driver);

    const NavBakeSettings& bakeSettings() const;
    // Used by the next bake; refused (logged, nothing changes) when out of range.
    bool setBakeSettings(const NavBakeSettings& settings);
    const NavCrowdSettings& crowdSettings() const;

    // Replaces the mesh with one baked from these triangles and puts every enabled agent back on
    // it. Bad input or nothing walkable: logged, false, and the old mesh stays.
    bool bake(const std::vector<Vec3>& vertices, const std::vector<int>& indices);
    bool hasMesh() const;
    int polygonCount() const;

    // The nearest point of the mesh within `maxDistance` units of `point`, on the areas of
    // `areaMask` only.
    NavSample samplePosition(const Vec3& point, float maxDistance,
                             int32_t areaMask = kAllNavAreas) const;
    // A random point of the mesh reachable from the mesh near `center`, at most `radius` units
    // away horizontally; drawn from `random`, so a seed repeats the same points.
    NavSample randomPointAround(const Vec3& center, float radius, Random& random) const;
    // Whether `point` stands over the mesh with the surface within `tolerance` units of it
    // vertically.
    bool isOnMesh(const Vec3& point, float tolerance) const;

    int agentCount() const;  // agents in the crowd now
    // Every polygon edge of the mesh as a pair of world points (a debug view), lifted `lift`
    // units above the surface so it shows over the ground it lies on. Nothing without a mesh.
    void appendMeshEdges(std::vector<std::array<Vec3, 2>>& out, float lift = 0.05f) const;

    // Moves the crowd by the frame's game time (nothing moves at time scale 0).
    void update(const Time& time) override;
    // Bakes from the geometry source, if one is set. A mesh never carries over from the scene
    // before: when nothing can be baked the scene has no mesh.
    void sceneLoaded() override;

private:
    friend class NavMeshAgent;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gl
