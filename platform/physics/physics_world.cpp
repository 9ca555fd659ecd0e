/*
 * Keeps one record per scene object, holding its colliders, its optional Rigidbody and the Bullet
 * bodies made for them. Component hooks do not build bodies on the spot: they tear down the old
 * ones and mark the record dirty, and each fixed step begins with a flush. The step then syncs,
 * simulates, writes back, and collects and delivers contacts, in that order. The layer matrix and
 * the set of ignored pairs decide who may touch, and a change that blocks a pair also clears
 * contact points already found.
 */
#include "platform/physics/physics_world.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_input.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_impl.h"

#include <algorithm>

namespace gl {

PhysicsWorld::Impl::Impl(PhysicsWorld& o)
    : owner(o),
      dispatcher(&config, *this),
      world(&dispatcher, &broadphase, &solver, &config),
      pairFilter(*this) {
    // Row a, bit b says whether layers a and b collide; all bits set lets every pair through.
    matrix.fill(0xFFFFFFFFu);
    world.getPairCache()->setOverlapFilterCallback(&pairFilter);
    // Only awake bodies have their bounds refreshed each step: a crowd asleep on the feet costs
    // nothing. What sleeps and is moved by game code is woken, or refreshed by hand.
    world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
    // Components can outlive the world, so their back pointers are cleared. A Rigidbody disabled
    // later then sees a null world_ and skips detach.
    for (auto& [object, r] : records) {
        teardown(r);
        forget(r);
        if (r.rigidbody) r.rigidbody->world_ = nullptr;
        for (Collider* c : r.colliders) c->world_ = nullptr;
    }
}

void PhysicsWorld::Impl::clearBlockedManifolds() {
    // Points already found between two that may no longer touch must not push them apart.
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // clearManifold empties the points but leaves the manifold in the dispatcher's list, so
        // the index loop stays valid.
        if (!bodiesMayTouch(*bodyOf(m->getBody0()), *bodyOf(m->getBody1()))) m->clearManifold();
    }
}

void PhysicsWorld::Impl::clearBlockedManifolds(const Collider& a, const Collider& b) {
    // Only the bodies of these two objects can have been blocked: look their pairs up rather
    // than walk every manifold of the world, as humans leaping at a crowded foot would.
    auto ra = records.find(&a.sceneObject());
    auto rb = records.find(&b.sceneObject());
    if (ra == records.end() || rb == records.end()) return;
    btManifoldArray manifolds;
    for (const auto& ba : ra->second.bodies)
        for (const auto& bb : rb->second.bodies) {
            btBroadphaseProxy* pa = ba->bt().getBroadphaseHandle();
            btBroadphaseProxy* pb = bb->bt().getBroadphaseHandle();
            // A body without a broadphase handle has no pairs to look up, and a pair that may
            // still touch keeps its points.
            if (!pa || !pb || bodiesMayTouch(*ba, *bb)) continue;
            btBroadphasePair* pair = world.getPairCache()->findPair(pa, pb);
            // A pair gets its algorithm when the narrow phase first handles it; before that it has
            // no manifolds to clear.
            if (!pair || !pair->m_algorithm) continue;
            manifolds.resize(0);
            pair->m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
        }
}

void PhysicsWorld::Impl::refreshPairs(uint32_t layers) {
    // The shift binds before the &. For layers 3 and 5 the mask is 40, and a body on layer 5 gives
    // 40 >> 5 & 1 = 1.
    for (auto& [object, r] : records)
        for (auto& b : r.bodies)
            if (layers >> b->layer & 1u) refreshPairs(*b);
}

void PhysicsWorld::Impl::refreshPairs(Body& body) {
    // The filter is asked when the broadphase adds a pair, so a pair turned down earlier is not
    // offered again by itself. Refreshing replaces the proxy, which makes Bullet find its pairs
    // anew.
    if (body.bt().getBroadphaseHandle()) world.refreshBroadphaseProxy(&body.bt());
    body.bt().activate(true);
}

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(&engine), impl_(std::make_unique<Impl>(*this)) {
    // impl_ is declared before gravity_, so the Impl constructor runs while gravity_ has no value
    // yet. The body of this constructor is the first place where it can be read.
    impl_->world.setGravity(toBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(const Vec3& gravity) {
    if (!acceptFinite(gravity, "PhysicsWorld::setGravity", "gravity")) return;
    gravity_ = gravity;
    impl_->world.setGravity(toBt(gravity));
    // Bullet's own setGravity passes over sleeping bodies. applyMaterial sets the value on each
    // rigid body and wakes the simulated ones; it reads gravity_ back through gravity(), so that
    // must be stored first.
    for (auto& [object, r] : impl_->records)
        for (auto& b : r.bodies)
            if (b->role == Body::Role::Rigid) b->rigidbody->applyMaterial();
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) {
        logLine(concat("PhysicsWorld::setLayersCollide refused: layer ", a, " or ", b,
                       " is outside 0..31"));
        return;
    }
    auto set = [&](int row, int column) {
        if (collide)
            impl_->matrix[size_t(row)] |= 1u << column;
        else
            impl_->matrix[size_t(row)] &= ~(1u << column);
    };
    // Read before the matrix changes, since only a real switch from blocked to allowed needs new
    // pairs. Both mirrored bits are then written, which keeps the matrix symmetric.
    const bool was = layersCollide(a, b);
    set(a, b);
    set(b, a);
    if (!collide) impl_->clearBlockedManifolds();
    if (collide && !was) impl_->refreshPairs(1u << a | 1u << b);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
    return impl_->matrix[size_t(a)] >> b & 1u;
}

void PhysicsWorld::ignoreContacts(const Collider& a, const Collider& b, bool ignore) {
    const PairKey key = pairKey(a, b);
    if (!ignore) {
        // The counters on the two colliders follow the set exactly: they move only when an entry
        // really goes or comes, so ignoring a pair twice and restoring it once ends at zero.
        if (impl_->ignored.erase(key)) {
            --a.ignoredPairs_;
            --b.ignoredPairs_;
        }
        return;
    }
    if (impl_->ignored.insert(key).second) {
        ++a.ignoredPairs_;
        ++b.ignoredPairs_;
    }
    // The pair is also dropped from the tracked contacts, and its existing points are cleared, so
    // neither outlives the switch.
    impl_->tracked.erase(key);
    impl_->clearBlockedManifolds(a, b);
}

bool PhysicsWorld::contactsIgnored(const Collider& a, const Collider& b) const {
    return impl_->ignored.count(pairKey(a, b)) != 0;
}

void PhysicsWorld::fixedStep(float seconds) {
    // The negated comparison catches NaN as well as zero and negative steps.
    if (!(seconds > 0.0f) || !isFinite(seconds)) {
        logLine(concat("PhysicsWorld::fixedStep refused: step ", seconds, " s is not positive"));
        return;
    }
    impl_->flush();
    impl_->syncBeforeStep();
    impl_->world.stepSimulation(seconds, 0);  // exactly one step of exactly this length
    impl_->writeBack();
    // Counted before contacts are collected, so those of the first step carry the number 1.
    ++stepCount_;
    impl_->collectContacts(stepCount_);
    impl_->deliverContacts();
}

void PhysicsWorld::attach(Collider& collider) {
    ObjectRecord& r = impl_->record(collider.sceneObject());
    // Attaching the same collider twice must not list it twice.
    if (std::find(r.colliders.begin(), r.colliders.end(), &collider) == r.colliders.end())
        r.colliders.push_back(&collider);
    collider.world_ = this;
    impl_->teardown(r);
    impl_->markDirty(r);
}

void PhysicsWorld::detach(Collider& collider) {
    auto it = impl_->records.find(&collider.sceneObject());
    // Cleared ahead of the early return, so the collider lets go of the world even when no record
    // exists.
    collider.world_ = nullptr;
    if (it == impl_->records.end()) return;
    ObjectRecord& r = it->second;
    std::erase(r.colliders, &collider);
    impl_->teardown(r);
    impl_->markDirty(r);
    // Last, because r may no longer exist after this call.
    impl_->dropIfEmpty(r.object);
}

void PhysicsWorld::attach(Rigidbody& body) {
    ObjectRecord& r = impl_->record(body.sceneObject());
    // The first Rigidbody wins. The second one never gets its world_ set here, and attaching the
    // same one again is harmless.
    if (r.rigidbody && r.rigidbody != &body) {
        logLine(concat("Rigidbody on '", body.sceneObject().name(),
                       "' ignored: the object already has one"));
        return;
    }
    r.rigidbody = &body;
    body.world_ = this;
    impl_->teardown(r);
    impl_->markDirty(r);
}

void PhysicsWorld::detach(Rigidbody& body) {
    auto it = impl_->records.find(&body.sceneObject());
    // A Rigidbody that is not the record's own must not take down the bodies of the one that is.
    if (it == impl_->records.end() || it->second.rigidbody != &body) {
        body.world_ = nullptr;
        return;
    }
    ObjectRecord& r = it->second;
    // Runs while the record and the component still point at each other; the links are cut only
    // afterwards.
    impl_->teardown(r);
    r.rigidbody = nullptr;
    body.world_ = nullptr;
    impl_->markDirty(r);
    impl_->dropIfEmpty(r.object);
}

void PhysicsWorld::rebuild(Collider& collider) {
    auto it = impl_->records.find(&collider.sceneObject());
    if (it == impl_->records.end()) return;
    impl_->teardown(it->second);
    impl_->markDirty(it->second);
}

// Reconfigures the live rigid body in place instead of tearing it down as rebuild does. Changes of
// mass, kinematic state and agent control come through here.
void PhysicsWorld::modeChanged(Rigidbody& body) {
    auto it = impl_->records.find(&body.sceneObject());
    if (it == impl_->records.end()) return;
    for (auto& b : it->second.bodies)
        if (b->role == Body::Role::Rigid) impl_->configureRigid(*b);
}

}  // namespace gl
