/*
 * Answers ray, sphere sweep and sphere overlap queries against the Bullet world and reports the
 * colliders found. A query checks its arguments and gives an empty result when one is refused,
 * then calls flush and syncForQuery so that pending changes reach Bullet before the test runs.
 * Bullet reports hits to a callback struct; the three of them share QueryFilter to choose objects
 * and turn a child index into a collider through Body::colliderAt. The sweep starts with an
 * overlap query and relies on it for the syncing.
 */
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_input.h"
#include "platform/physics/world_impl.h"

#include <algorithm>

namespace gl {

namespace {

// An unlimited ray or sweep reaches this far (metres): far past any level.
constexpr float kUnlimited = 100000.0f;

struct QueryFilter {
    LayerMask mask;
    bool hitTriggers;
    // Takes the layer from the object itself, not from Body::layer, which is read before each
    // step, so a layer changed since then already counts. A mask of binary 100 accepts layer 2
    // only. Bodies without colliders are refused, as a hit on one could name no collider.
    bool accepts(const btBroadphaseProxy* proxy) const {
        const Body* b = bodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return b && !b->colliders.empty() && (mask >> b->object->layer() & 1u) &&
               (hitTriggers || !b->isTrigger());
    }
};

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, QueryFilter f)
        : ClosestRayResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.accepts(proxy); }
    // Bullet reports a hit only if it is no farther than the closest so far, so child stays in
    // step with the hit the base class stores. It is -1 when Bullet gives no shape info, as for a
    // plain convex shape outside a compound.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    QueryFilter filter;
    int child = -1;
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    explicit SweepCallback(QueryFilter f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.accepts(proxy); }
    // May list one collider several times, for instance for several triangles of a mesh;
    // sphereSweepAll drops the repeats.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        const Body* b = bodyOf(r.m_hitCollisionObject);
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        if (Collider* c = b->colliderAt(child)) hits.push_back({c, r.m_hitFraction});
        return 1.0f;  // keep every hit, not just the nearest
    }
    QueryFilter filter;
    std::vector<std::pair<Collider*, float>> hits;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject& p, QueryFilter f) : probe(&p), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.accepts(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Bullet also reports points between shapes that are near but still apart, with a positive
        // distance. Exactly 0 counts as touching.
        if (cp.getDistance() > 0.0f) return 0;
        // The probe can come as either object, so it is told apart by address and the child index
        // is taken from the other side.
        const bool probeFirst = w0->getCollisionObject() == probe;
        const Body* b = bodyOf((probeFirst ? w1 : w0)->getCollisionObject());
        Collider* c = b->colliderAt(probeFirst ? i1 : i0);
        if (c && std::find(hits.begin(), hits.end(), c) == hits.end()) hits.push_back(c);
        return 0;
    }
    const btCollisionObject* probe;
    QueryFilter filter;
    std::vector<Collider*> hits;
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction,
                                                float maxDistance, LayerMask mask) {
    const char* call = "PhysicsWorld::raycast";
    if (!acceptFinite(origin, call, "origin") || !acceptDirection(direction, call, "direction") ||
        !acceptDistance(maxDistance, call, "maxDistance"))
        return std::nullopt;
    // A ray of no length has no direction to follow, so it hits nothing.
    if (maxDistance == 0.0f) return std::nullopt;
    impl_->flush();
    impl_->syncForQuery();
    const float length = std::min(maxDistance, kUnlimited);
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + glm::normalize(direction) * length);
    RayCallback cb(from, to, {mask, queriesHitTriggers_});
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    // The filter let through only objects that have a Body, so this is not null after a hit.
    const Body* body = bodyOf(cb.m_collisionObject);
    RaycastHit hit;
    hit.point = fromBt(cb.m_hitPointWorld);
    hit.normal = glm::normalize(fromBt(cb.m_hitNormalWorld));
    // The fraction is of the clipped length, not of maxDistance: asked for 250000 m, the ray is
    // 100000 m long and a fraction of 0.25 means 25000 m.
    hit.distance = cb.m_closestHitFraction * length;
    hit.collider = body->colliderAt(cb.child);
    return hit;
}

std::vector<SweepHit> PhysicsWorld::sphereSweepAll(const Vec3& origin, float radius,
                                                   const Vec3& direction, float distance,
                                                   LayerMask mask) {
    const char* call = "PhysicsWorld::sphereSweepAll";
    if (!acceptFinite(origin, call, "origin") || !acceptPositive(radius, call, "radius") ||
        !acceptDirection(direction, call, "direction") ||
        !acceptDistance(distance, call, "distance"))
        return {};
    std::vector<SweepHit> result;
    // Colliders already touching the sphere at the start come first, at distance 0. This call also
    // syncs the world, so it must stay ahead of the sweep below.
    for (Collider* c : overlapSphere(origin, radius, mask)) result.push_back({c, 0.0f});
    const float length = std::min(distance, kUnlimited);
    if (length > 0.0f) {
        btSphereShape sphere(radius);
        SweepCallback cb({mask, queriesHitTriggers_});
        const btTransform from(btQuaternion::getIdentity(), toBt(origin));
        const btTransform to(btQuaternion::getIdentity(),
                             toBt(origin + glm::normalize(direction) * length));
        impl_->world.convexSweepTest(&sphere, from, to, cb, 0.0f);
        // Sorting before the repeats are dropped makes the nearest hit of each collider the one
        // kept: over 10 m, fractions 0.5 and 0.2 of one collider give a single entry at 2 m. A
        // collider listed by the overlap keeps its 0.
        std::sort(cb.hits.begin(), cb.hits.end(),
                  [](const auto& a, const auto& b) { return a.second < b.second; });
        for (const auto& hit : cb.hits) {
            // Named apart, not a structured binding: clang 14 cannot capture one.
            const auto& c = hit.first;
            const auto fraction = hit.second;
            const bool known = std::any_of(result.begin(), result.end(),
                                           [&](const SweepHit& h) { return h.collider == c; });
            if (!known) result.push_back({c, fraction * length});
        }
    }
    return result;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius,
                                                   LayerMask mask) {
    const char* call = "PhysicsWorld::overlapSphere";
    if (!acceptFinite(center, call, "center") || !acceptPositive(radius, call, "radius")) return {};
    impl_->flush();
    impl_->syncForQuery();
    btSphereShape sphere(radius);
    // The probe is never added to the world; contactTest takes it directly. It holds only a
    // pointer to the shape, which must therefore outlive the test.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    OverlapCallback cb(probe, {mask, queriesHitTriggers_});
    impl_->world.contactTest(&probe, cb);
    // A member of a local is not moved implicitly on return, so without std::move the list would
    // be copied.
    return std::move(cb.hits);
}

}  // namespace gl
