#pragma once
// Inside of PhysicsWorld: the Bullet world and what ties its objects to colliders and bodies.
// Only the physics library's own sources include this (it pulls in Bullet).
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace gl {

class Collider;
class Rigidbody;
class SceneObject;

inline btVector3 toBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 fromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat fromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

struct PairKey {
    uint64_t a = 0, b = 0;
    friend bool operator==(const PairKey&, const PairKey&) = default;
};
struct PairKeyHash {
    size_t operator()(const PairKey& k) const {
        return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b);
    }
};
PairKey pairKey(const Collider& a, const Collider& b);

struct Body;
struct ObjectRecord;

// Bullet tells it which dynamic bodies its step moved (it asks about awake ones only), so the
// write-back visits those rather than every body. It hands Bullet the body's own pose, so a
// kinematic body stays where the layer put it.
struct MovedByStep : btMotionState {
    MovedByStep(Body& body, std::vector<Body*>& moved) : body_(&body), moved_(&moved) {}
    void getWorldTransform(btTransform& pose) const override;
    void setWorldTransform(const btTransform&) override { moved_->push_back(body_); }

private:
    Body* body_;
    std::vector<Body*>* moved_;
};

// One Bullet collision object and the colliders it stands for.
struct Body {
    enum class Role {
        Static,   // a collider on an object without a Rigidbody (one collider)
        Trigger,  // a trigger collider (one collider); moved by its transform
        Rigid,    // the solid colliders of a Rigidbody's object (none, one or a compound)
    };
    Role role = Role::Static;
    SceneObject* object = nullptr;
    ObjectRecord* record = nullptr;    // the record that owns it
    Rigidbody* rigidbody = nullptr;    // set for Rigid bodies and for triggers on such objects
    std::vector<Collider*> colliders;  // by compound child index; one for Static and Trigger
    bool compound = false;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;  // children first, the root last
    std::vector<std::unique_ptr<btStridingMeshInterface>> meshes;
    std::vector<std::vector<btScalar>> meshVertices;
    std::vector<std::vector<int>> meshIndices;
    std::unique_ptr<MovedByStep> motion;  // Rigid bodies; outlives object_
    std::unique_ptr<btCollisionObject> object_;
    btTransform lastPose = btTransform::getIdentity();  // the pose Bullet last had from us
    // A Rigid body's object pose as last written or read, to notice game code moving it.
    Vec3 lastPosition{0.0f};
    Quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 lastScale{1.0f};
    bool promoted = false;   // a static that moved: flagged kinematic so sleepers notice it
    int layer = 0;           // the object's layer, read before each step
    bool simulated = false;  // a Rigid body that is dynamic now (kept by configureRigid)
    // Bodies are synced and written back in the order they were built, so that a step does not
    // depend on the order in which their changes were noticed.
    uint64_t order = 0;
    // A body an agent drives: its contacts with agent ground (PhysicsWorld::agentGroundLayers)
    // as pairs of colliders, and the last step that found or kept each.
    struct GroundContact {
        PairKey pair;
        uint64_t step = 0;
    };
    std::vector<GroundContact> ground;
    // A body that follows its transform, left where it was, has the same bounds and the same
    // derived velocity at the next step as at the last: the world spares it that work. Whoever
    // sets its Bullet pose calls poseSet().
    bool boundsStale = true;
    uint8_t kinematicSaves = 0;  // Bullet's kinematic saves since its pose was last set (to 2)
    void poseSet() {
        boundsStale = true;
        kinematicSaves = 0;
    }
    bool followsTransform() const { return !(role == Role::Rigid && simulated); }
    // Whether the object holds components other than physics ones (contact listeners).
    bool listens = false;
    // Whether the contact pass after a step must look at this body's contacts: it reports them
    // (a trigger, or listeners) or it may walk on agent ground. See wantsContactsNow().
    bool wantsContacts = false;

    btCollisionObject& bt() const { return *object_; }
    btRigidBody* rigid() const { return btRigidBody::upcast(object_.get()); }
    Collider* colliderAt(int childIndex) const;
    bool hasBody() const { return rigidbody != nullptr; }
    bool isTrigger() const { return role == Role::Trigger; }
    bool wantsContactsNow() const;
    void refreshListens();
};

inline Body* bodyOf(const btCollisionObject* o) {
    return static_cast<Body*>(o->getUserPointer());
}

// Narrow phase gate: layers, triggers and switched-off pairs, read live each step. It also marks
// each contact manifold, by its place in the dispatcher's list, with whether the contact pass
// must look at it (one of its bodies wants contacts), so that the pass skips a resting crowd.
class FilteringDispatcher : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* config, const PhysicsWorld::Impl& impl)
        : btCollisionDispatcher(config), impl_(&impl) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
    btPersistentManifold* getNewManifold(const btCollisionObject* a,
                                         const btCollisionObject* b) override;
    void releaseManifold(btPersistentManifold* manifold) override;

    // By manifold index; true where the contact pass looks.
    const std::vector<uint8_t>& wanted() const { return wanted_; }
    // Marks every manifold again, after a body's wish changed.
    void rewant();

private:
    static bool wants(const btCollisionObject* a, const btCollisionObject* b);
    const PhysicsWorld::Impl* impl_;
    std::vector<uint8_t> wanted_;
};

// Bullet's world, sparing two passes of each step their work on bodies that follow their
// transforms and were left where they were: their bounds, and the velocity Bullet derives for a
// kinematic body from its last two poses, would come out as they already are.
class LayerWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;

protected:
    void saveKinematicState(btScalar timeStep) override;

private:
    btScalar lastKinematicStep_ = 0;  // s
};

// Broad phase gate: two objects without a Rigidbody never meet, nor do two whose layers do not
// collide; such pairs never reach the pair cache, which a dense crowd would otherwise fill.
struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(const PhysicsWorld::Impl& impl) : impl_(&impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

private:
    const PhysicsWorld::Impl* impl_;
};

// An object taking part in physics. It watches its object, so that each step looks only at the
// objects whose pose, layer or components changed since the last.
struct ObjectRecord final : SceneObjectWatcher {
    // What changed since the step last looked (Impl::changed holds the record while any is set).
    enum Change : uint8_t { kPose = 1, kLayer = 2, kComponents = 4 };

    PhysicsWorld::Impl* world = nullptr;
    SceneObject* object = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::vector<Collider*> colliders;
    std::vector<std::unique_ptr<Body>> bodies;
    bool dirty = false;
    uint8_t changes = 0;
    bool movedSinceQuery = false;  // held by Impl::queryStale while set
    // Places in those two lists, so that a record that goes is taken off them at once.
    size_t changedAt = 0, queryStaleAt = 0;

    void worldPoseMayHaveChanged(SceneObject& object) override;
    void layerChanged(SceneObject& object) override;
    void componentsChanged(SceneObject& object) override;
    void note(uint8_t change);
};

struct ContactEvent {
    enum class Kind { Begin, Stay, TriggerEnter, TriggerExit };
    Kind kind;
    Ref<Collider> a, b;
    int firstPoint = 0, pointCount = 0;  // into ContactTracker::points, normals towards a
};

struct TrackedPair {
    uint64_t lastStep = 0;
    bool trigger = false;
    Ref<Collider> a, b;
};

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config;
    FilteringDispatcher dispatcher;
    // Sweep and prune: its cost follows how far things move, not how many overlap, so a crowd
    // standing piled on the feet costs nothing until it moves. Things beyond the bounds still
    // collide, only less efficiently.
    static constexpr int kMaxCollisionObjects = 32767;      // one handle is the sweep's own
    static constexpr btScalar kWorldHalfExtent = 10000.0f;  // m
    bt32BitAxisSweep3 broadphase{btVector3(-kWorldHalfExtent, -kWorldHalfExtent, -kWorldHalfExtent),
                                 btVector3(kWorldHalfExtent, kWorldHalfExtent, kWorldHalfExtent),
                                 kMaxCollisionObjects + 1};
    // False (logged) when the broad phase is full: the body stays out of the world.
    bool roomForOneMore(const SceneObject& object);
    btSequentialImpulseConstraintSolver solver;
    LayerWorld world;
    PairFilter pairFilter;

    std::unordered_map<SceneObject*, ObjectRecord> records;  // nodes stay put: watchers
    std::vector<SceneObject*> dirty;
    // Records with changes for the next step, and those moved since queries last synced; a
    // record that goes leaves a null behind.
    std::vector<ObjectRecord*> changed;
    std::vector<ObjectRecord*> queryStale;
    uint64_t bodiesBuilt = 0;  // gives each new body its order
    // The record whose own pose the write-back is setting, when its one body is the dynamic
    // body being written: that write is no change to look at.
    const ObjectRecord* writingBack = nullptr;
    std::vector<std::pair<Body*, uint8_t>> toSync;  // the sync's list, kept for its room
    std::vector<Body*> moved;  // dynamic bodies the step moved, reported by MovedByStep
    std::array<uint32_t, 32> matrix;
    std::unordered_set<PairKey, PairKeyHash> ignored;

    std::unordered_map<PairKey, TrackedPair, PairKeyHash> tracked;
    std::vector<ContactEvent> events;
    std::vector<ContactPoint> points;
    std::vector<SceneObject*> rescale;

    // world_bodies.cpp
    ObjectRecord& record(SceneObject& object);
    void markDirty(ObjectRecord& record);
    void dropIfEmpty(SceneObject* object);
    void forget(ObjectRecord& record);  // takes it off the lists of changes
    void flush();
    void build(ObjectRecord& record);
    void teardown(ObjectRecord& record);
    void configureRigid(Body& body);
    void syncBeforeStep();
    void syncForQuery();
    void writeBack();
    bool bodiesMayTouch(const Body& a, const Body& b) const {
        if (a.object == b.object) return false;
        if (a.isTrigger() && b.isTrigger()) return false;
        if (!a.hasBody() && !b.hasBody()) return false;
        if (a.colliders.empty() || b.colliders.empty()) return false;
        if (!layersMeet(a.layer, b.layer)) return false;
        return ignored.empty() || !collidersIgnored(a, b);
    }
    // A body's wish for the contact pass changed: the manifolds are marked again before it.
    void refreshWish(Body& body) {
        const bool wants = body.wantsContactsNow();
        if (wants == body.wantsContacts) return;
        body.wantsContacts = wants;
        contactWishesStale = true;
    }
    bool contactWishesStale = false;
    // A body changed layer in this step's sync: the contact pass looks at every manifold, to
    // clear the points of pairs that may no longer touch.
    bool layerChangedThisStep = false;
    bool layersMeet(int a, int b) const { return matrix[size_t(a)] >> b & 1u; }
    // Pairs the broad phase refused are looked for again, for the bodies on the `layers` mask (a
    // layer pair switched back on) or for one body (it changed layer); the bodies are woken, as
    // two sleeping bodies are never tested against each other.
    void refreshPairs(uint32_t layers);
    void refreshPairs(Body& body);
    bool collidersIgnored(const Body& a, const Body& b) const;
    // Of an agent-driven body and an unmoving static collider on the agent ground layers, the
    // agent's body; null when the two are not such a pair.
    const Body* agentOnGround(const Body& a, const Body& b) const;
    // Such a pair found touching at the last step: no narrow phase for it in this one.
    bool groundContactHeld(const Body& a, const Body& b) const;
    void clearBlockedManifolds();
    // The same for the bodies of two colliders' objects only.
    void clearBlockedManifolds(const Collider& a, const Collider& b);

    // world_contacts.cpp
    void collectContacts(uint64_t step);
    void deliverContacts();
};

btTransform poseOf(const SceneObject& object);
// The world pose of a single collider's shape (its object's pose moved by the scaled center).
btTransform colliderPose(const Collider& collider);
// The collider's shape at its world scale; nullptr (logged) for an unusable mesh.
std::unique_ptr<btCollisionShape> makeShape(const Collider& collider, bool movingBody, Body& body);

}  // namespace gl
