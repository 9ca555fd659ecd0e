#pragma once
// The physics world over the engine's fixed step: bodies, colliders, the layer collision
// matrix, contact delivery and queries. Add one to the engine before the first collider is
// enabled:  engine.addSystem(std::make_unique<PhysicsWorld>(engine));
// Query results name colliders by pointer; they stay valid for the current frame only.
#include "platform/core/engine_system.h"
#include "platform/core/layers.h"
#include "platform/core/math.h"

#include <memory>
#include <optional>
#include <vector>

namespace gl {

class Collider;
class Engine;
class Rigidbody;

// Every layer but "Ignore Raycast": what rays and sweeps hit unless told otherwise.
constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~(1u << Layers::kIgnoreRaycast);

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;  // metres from the origin
    Collider* collider = nullptr;
};

struct SweepHit {
    Collider* collider = nullptr;
    float distance = 0.0f;  // metres travelled before touching; 0 when overlapping at the start
};

class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    Engine& engine() const { return *engine_; }

    Vec3 gravity() const { return gravity_; }
    void setGravity(const Vec3& gravity);  // m/s²

    // The collision matrix by layer number (0..31); all pairs collide until told otherwise.
    void setLayersCollide(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;

    // Switches contacts (and their callbacks) between two colliders off, or back on.
    void ignoreContacts(const Collider& a, const Collider& b, bool ignore = true);
    bool contactsIgnored(const Collider& a, const Collider& b) const;

    // Layers of the ground that navigation agents walk on (default: none). A body driven by an
    // agent is held at the navigation mesh's height, so once its contact with an unmoving static
    // collider on these layers is found, it is taken to go on while the agent drives the body:
    // no narrow phase runs for the pair and it sends no contact-stay calls, and when physics
    // takes the body back the contact carries on (stays, not begins) while they still touch.
    // Contacts with anything else (moving or kinematic colliders, triggers, bodies, other
    // layers) are found every step as usual.
    LayerMask agentGroundLayers() const { return agentGroundLayers_; }
    void setAgentGroundLayers(LayerMask layers) { agentGroundLayers_ = layers; }

    // Whether rays, sweeps and overlaps report trigger colliders (default: yes).
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    // The nearest hit along the ray within maxDistance (+infinity: unlimited).
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                      LayerMask mask = kDefaultRaycastLayers);
    // Every collider a sphere touches moving from `origin` along `direction` for `distance`
    // (+infinity: unlimited), those overlapping it at the start included, nearest first.
    std::vector<SweepHit> sphereSweepAll(const Vec3& origin, float radius, const Vec3& direction,
                                         float distance, LayerMask mask = kDefaultRaycastLayers);
    // Every collider overlapping or touching the sphere.
    std::vector<Collider*> overlapSphere(const Vec3& center, float radius,
                                         LayerMask mask = kAllLayers);
    // The point of the collider nearest to `point` (the point itself when inside). A mesh
    // collider gives the nearest point of its surface.
    Vec3 closestPoint(const Collider& collider, const Vec3& point) const;

    // World-space triangles of every enabled, static, solid collider on the masked layers:
    // boxes and meshes (spheres and capsules are left out). Appends to the two lists; each
    // triangle is wound so that (b - a) x (c - a) points out of the solid.
    void collectStaticTriangles(LayerMask mask, std::vector<Vec3>& vertices,
                                std::vector<int>& indices) const;

    // Physics steps taken so far.
    uint64_t stepCount() const { return stepCount_; }

    void fixedStep(float seconds) override;

    // Bookkeeping hooks of the components (not for game code).
    void attach(Collider& collider);
    void detach(Collider& collider);
    void attach(Rigidbody& body);
    void detach(Rigidbody& body);
    void rebuild(Collider& collider);
    void modeChanged(Rigidbody& body);

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    Engine* engine_;
    std::unique_ptr<Impl> impl_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers_ = true;
    LayerMask agentGroundLayers_ = 0;
    uint64_t stepCount_ = 0;
};

}  // namespace gl
