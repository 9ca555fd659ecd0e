#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider_frame.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_impl.h"

#include <algorithm>
#include <cmath>

namespace gl {

namespace {

// The transform round trip through a parent can lose a little; that is not a move.
constexpr float kPositionSlack = 1e-5f;
constexpr float kRotationSlack = 1e-9f;

bool samePose(const Vec3& p, const Quat& q, const Vec3& lastP, const Quat& lastQ) {
    const Vec3 d = p - lastP;
    if (glm::dot(d, d) > kPositionSlack * kPositionSlack) return false;
    return 1.0f - std::abs(glm::dot(q, lastQ)) <= kRotationSlack;
}

bool samePose(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > kPositionSlack * kPositionSlack) return false;
    const btScalar dot = a.getRotation().dot(b.getRotation());
    return 1.0f - std::abs(dot) <= kRotationSlack;
}

}  // namespace

btTransform poseOf(const SceneObject& object) {
    const Transform& t = object.transform();
    return btTransform(toBt(t.rotation()), toBt(t.position()));
}

btTransform colliderPose(const Collider& collider) {
    const ColliderFrame frame = colliderFrame(collider);
    return btTransform(toBt(frame.rotation), toBt(frame.origin));
}

std::unique_ptr<btCollisionShape> makeShape(const Collider& collider, bool movingBody, Body& body) {
    const Vec3 scale = glm::abs(collider.sceneObject().transform().lossyScale());
    switch (collider.kind()) {
        case Collider::Kind::Box:
            return std::make_unique<btBoxShape>(toBt(boxHalfExtents(collider, scale)));
        case Collider::Kind::Sphere:
            return std::make_unique<btSphereShape>(sphereRadius(collider, scale));
        case Collider::Kind::Capsule: {
            const Vec2 rs = capsuleRadiusAndHalfSegment(collider, scale);
            return std::make_unique<btCapsuleShape>(rs.x, 2.0f * rs.y);
        }
        case Collider::Kind::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(collider);
            if (mesh.vertices().empty() || (!movingBody && mesh.indices().empty())) {
                logLine(concat("MeshCollider on '", collider.sceneObject().name(),
                               "' has no triangles and takes no part in physics"));
                return nullptr;
            }
            std::vector<btScalar> verts;
            verts.reserve(mesh.vertices().size() * 3);
            for (const Vec3& v : mesh.vertices()) {
                const Vec3 s = v * scale;
                verts.insert(verts.end(), {s.x, s.y, s.z});
            }
            if (movingBody) {
                auto hull = std::make_unique<btConvexHullShape>(
                    verts.data(), int(mesh.vertices().size()), int(3 * sizeof(btScalar)));
                hull->setMargin(0.01f);
                return hull;
            }
            body.meshVertices.push_back(std::move(verts));
            body.meshIndices.push_back(mesh.indices());
            auto& v = body.meshVertices.back();
            auto& i = body.meshIndices.back();
            auto array = std::make_unique<btTriangleIndexVertexArray>(
                int(i.size() / 3), i.data(), int(3 * sizeof(int)), int(v.size() / 3), v.data(),
                int(3 * sizeof(btScalar)));
            auto shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
            body.meshes.push_back(std::move(array));
            return shape;
        }
    }
    return nullptr;
}

void MovedByStep::getWorldTransform(btTransform& pose) const {
    pose = body_->bt().getWorldTransform();
}

Collider* Body::colliderAt(int childIndex) const {
    if (colliders.empty()) return nullptr;
    if (!compound || childIndex < 0 || size_t(childIndex) >= colliders.size())
        return colliders.front();
    return colliders[size_t(childIndex)];
}

void Body::refreshListens() {
    const auto& components = object->components();
    listens = std::any_of(components.begin(), components.end(), [](const auto& c) {
        return !dynamic_cast<const Collider*>(c.get()) && !dynamic_cast<const Rigidbody*>(c.get());
    });
}

void ObjectRecord::worldPoseMayHaveChanged(SceneObject&) {
    if (world->writingBack != this) note(kPose);
}

void ObjectRecord::layerChanged(SceneObject&) {
    note(kLayer);
}

void ObjectRecord::componentsChanged(SceneObject&) {
    note(kComponents);
}

void ObjectRecord::note(uint8_t change) {
    if (changes == 0) {
        changedAt = world->changed.size();
        world->changed.push_back(this);
    }
    changes |= change;
    if (change == kPose && !movedSinceQuery) {
        movedSinceQuery = true;
        queryStaleAt = world->queryStale.size();
        world->queryStale.push_back(this);
    }
}

ObjectRecord& PhysicsWorld::Impl::record(SceneObject& object) {
    ObjectRecord& r = records[&object];
    if (!r.object) {
        r.world = this;
        r.object = &object;
        object.setWatcher(&r);
    }
    return r;
}

void PhysicsWorld::Impl::forget(ObjectRecord& r) {
    if (r.changes != 0) changed[r.changedAt] = nullptr;
    if (r.movedSinceQuery) queryStale[r.queryStaleAt] = nullptr;
    r.changes = 0;
    r.movedSinceQuery = false;
    if (r.object->watcher() == &r) r.object->setWatcher(nullptr);
}

void PhysicsWorld::Impl::markDirty(ObjectRecord& r) {
    if (r.dirty) return;
    r.dirty = true;
    dirty.push_back(r.object);
}

void PhysicsWorld::Impl::dropIfEmpty(SceneObject* object) {
    auto it = records.find(object);
    if (it == records.end() || it->second.rigidbody || !it->second.colliders.empty()) return;
    teardown(it->second);
    forget(it->second);
    records.erase(it);
}

void PhysicsWorld::Impl::flush() {
    for (size_t i = 0; i < dirty.size(); ++i) {  // build() never adds to the list
        auto it = records.find(dirty[i]);
        if (it != records.end() && it->second.dirty) build(it->second);
    }
    dirty.clear();
}

void PhysicsWorld::Impl::build(ObjectRecord& r) {
    teardown(r);
    r.dirty = false;
    const Vec3 scale = r.object->transform().lossyScale();

    auto addSingle = [&](Collider& c, Body::Role role) {
        auto body = std::make_unique<Body>();
        body->role = role;
        body->object = r.object;
        body->record = &r;
        body->order = bodiesBuilt++;
        body->rigidbody = r.rigidbody;
        body->layer = r.object->layer();
        body->refreshListens();
        body->wantsContacts = body->wantsContactsNow();
        auto shape = makeShape(c, false, *body);
        if (!shape) return;
        body->colliders.push_back(&c);
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(shape.get());
        body->shapes.push_back(std::move(shape));
        body->lastPose = colliderPose(c);
        body->lastScale = scale;
        obj->setWorldTransform(body->lastPose);
        body->poseSet();
        obj->setInterpolationWorldTransform(body->lastPose);
        obj->setUserPointer(body.get());
        int flags = 0;
        if (role == Body::Role::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (r.rigidbody) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            obj->setActivationState(DISABLE_DEACTIVATION);
        } else {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            obj->setActivationState(ISLAND_SLEEPING);
        }
        obj->setCollisionFlags(flags);
        body->object_ = std::move(obj);
        if (roomForOneMore(*r.object))
            world.addCollisionObject(&body->bt(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter);
        r.bodies.push_back(std::move(body));
    };

    if (!r.rigidbody) {
        for (Collider* c : r.colliders)
            addSingle(*c, c->isTrigger() ? Body::Role::Trigger : Body::Role::Static);
        return;
    }

    auto body = std::make_unique<Body>();
    body->role = Body::Role::Rigid;
    body->object = r.object;
    body->record = &r;
    body->order = bodiesBuilt++;
    body->layer = r.object->layer();
    body->refreshListens();
    body->wantsContacts = body->wantsContactsNow();
    body->rigidbody = r.rigidbody;
    body->lastScale = scale;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    for (Collider* c : r.colliders) {
        if (c->isTrigger()) continue;
        if (auto shape = makeShape(*c, true, *body)) {
            body->colliders.push_back(c);
            children.push_back(std::move(shape));
        }
    }
    btCollisionShape* root = nullptr;
    if (children.size() == 1 && body->colliders[0]->center() == Vec3(0.0f)) {
        root = children[0].get();
        body->shapes.push_back(std::move(children[0]));
    } else if (children.empty()) {
        auto empty = std::make_unique<btEmptyShape>();
        root = empty.get();
        body->shapes.push_back(std::move(empty));
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, int(children.size()));
        for (size_t i = 0; i < children.size(); ++i) {
            const Vec3 offset = body->colliders[i]->center() * glm::abs(scale);
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(offset)),
                                    children[i].get());
            body->shapes.push_back(std::move(children[i]));
        }
        root = compound.get();
        body->shapes.push_back(std::move(compound));
        body->compound = true;
    }
    btRigidBody::btRigidBodyConstructionInfo info(r.rigidbody->mass(), nullptr, root);
    info.m_startWorldTransform = poseOf(*r.object);
    body->lastPose = info.m_startWorldTransform;
    auto rigid = std::make_unique<btRigidBody>(info);
    rigid->setUserPointer(body.get());
    btRigidBody* raw = rigid.get();
    body->object_ = std::move(rigid);
    body->motion = std::make_unique<MovedByStep>(*body, moved);
    raw->setMotionState(body->motion.get());
    r.rigidbody->body_ = raw;
    r.rigidbody->world_ = &owner;
    Body& built = *body;
    r.bodies.push_back(std::move(body));
    configureRigid(built);

    Rigidbody& rb = *r.rigidbody;
    const Vec3 force = rb.pendingForce_ + rb.pendingAcceleration_ * rb.mass();
    if (rb.isSimulated() && force != Vec3(0.0f)) raw->applyCentralForce(toBt(force));
    rb.pendingForce_ = rb.pendingAcceleration_ = Vec3(0.0f);

    for (Collider* c : r.colliders)
        if (c->isTrigger()) addSingle(*c, Body::Role::Trigger);
}

bool PhysicsWorld::Impl::roomForOneMore(const SceneObject& object) {
    if (world.getNumCollisionObjects() < kMaxCollisionObjects) return true;
    logLine(concat("Physics is full (", kMaxCollisionObjects, " collision objects): '",
                   object.name(), "' takes no part in it"));
    return false;
}

void PhysicsWorld::Impl::configureRigid(Body& body) {
    btRigidBody* rigid = body.rigid();
    Rigidbody& rb = *body.rigidbody;
    // A body already in the world switches between kinematic and dynamic in place: both kinds
    // live in the same lists of the world, and the broad phase filter ignores the kind. Taking it
    // out and back would cost a search through every body and a re-sort of the broad phase, at
    // every leap of every human.
    const bool inWorld = rigid->getBroadphaseHandle() != nullptr;
    const bool simulated = rb.isSimulated();
    body.simulated = simulated;
    refreshWish(body);
    int flags = rigid->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (simulated) {
        btVector3 inertia(0, 0, 0);
        if (!body.colliders.empty())
            rigid->getCollisionShape()->calculateLocalInertia(rb.mass(), inertia);
        rigid->setMassProps(rb.mass(), inertia);
        rigid->forceActivationState(ACTIVE_TAG);
        rigid->setDeactivationTime(0);
    } else {
        rigid->setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rigid->forceActivationState(DISABLE_DEACTIVATION);
    }
    if (body.colliders.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rigid->setCollisionFlags(flags);
    rigid->updateInertiaTensor();
    const btTransform pose = poseOf(*body.object);
    rigid->setWorldTransform(pose);
    body.poseSet();
    rigid->setInterpolationWorldTransform(pose);
    body.lastPose = pose;
    body.lastPosition = body.object->transform().position();
    body.lastRotation = body.object->transform().rotation();
    if (!inWorld && roomForOneMore(*body.object))
        world.addRigidBody(rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    rb.applyMaterial();
    if (simulated) {
        rigid->setLinearVelocity(toBt(rb.velocity_));
        rigid->setAngularVelocity(toBt(rb.angularVelocity_));
    } else {
        rigid->setLinearVelocity(btVector3(0, 0, 0));
        rigid->setAngularVelocity(btVector3(0, 0, 0));
    }
    rigid->setInterpolationLinearVelocity(rigid->getLinearVelocity());
    rigid->setInterpolationAngularVelocity(rigid->getAngularVelocity());
}

void PhysicsWorld::Impl::teardown(ObjectRecord& r) {
    for (auto& body : r.bodies) {
        if (btRigidBody* rigid = body->rigid()) {
            if (Rigidbody* rb = body->rigidbody) {
                if (rb->isSimulated()) {
                    rb->velocity_ = fromBt(rigid->getLinearVelocity());
                    rb->angularVelocity_ = fromBt(rigid->getAngularVelocity());
                }
                rb->body_ = nullptr;
            }
            world.removeRigidBody(rigid);
        } else {
            world.removeCollisionObject(&body->bt());
        }
    }
    r.bodies.clear();
}

void PhysicsWorld::Impl::syncBeforeStep() {
    // Only the objects whose pose, layer or components changed since the last step are looked
    // at, in the order their bodies were built.
    toSync.clear();
    for (ObjectRecord* r : changed) {
        if (!r) continue;
        for (auto& b : r->bodies) toSync.emplace_back(b.get(), r->changes);
        r->changes = 0;
    }
    changed.clear();
    // Every noticed move is synced below, which is all a query needs as well.
    for (ObjectRecord* r : queryStale)
        if (r) r->movedSinceQuery = false;
    queryStale.clear();
    std::sort(toSync.begin(), toSync.end(),
              [](const auto& a, const auto& b) { return a.first->order < b.first->order; });
    for (const auto& [b, changes] : toSync) {
        if (changes & ObjectRecord::kLayer) {
            // A new layer may meet bodies its old one did not.
            const int layer = b->object->layer();
            if (layer != b->layer) {
                b->layer = layer;
                refreshPairs(*b);
                layerChangedThisStep = true;
            }
        }
        if (changes & ObjectRecord::kComponents) {
            b->refreshListens();
            refreshWish(*b);
        }
        if (!(changes & ObjectRecord::kPose)) continue;
        btCollisionObject& obj = b->bt();
        const Transform& t = b->object->transform();
        if (b->role == Body::Role::Rigid) {
            const Vec3 position = t.position();
            const Quat rotation = t.rotation();
            const bool simulated = b->simulated;
            // Game code moved a dynamic body's transform: it jumps there, keeping its speed.
            if (simulated && samePose(position, rotation, b->lastPosition, b->lastRotation))
                continue;
            const btTransform pose(toBt(rotation), toBt(position));
            // Written again where it already is (an agent standing still): setting it would
            // change nothing, and leaving it keeps its bounds and velocity spared.
            const bool already = !simulated && pose == obj.getWorldTransform();
            if (!already) {
                obj.setWorldTransform(pose);
                b->poseSet();
            }
            if (simulated) {
                obj.setInterpolationWorldTransform(pose);
                obj.activate(true);
            }  // kinematic: Bullet derives the body's velocity from the previous pose
            b->lastPose = pose;
            b->lastPosition = position;
            b->lastRotation = rotation;
            continue;
        }
        if (t.lossyScale() != b->lastScale) {
            rescale.push_back(b->object);
            continue;
        }
        const btTransform pose = colliderPose(*b->colliders.front());
        if (samePose(pose, b->lastPose)) continue;
        obj.setWorldTransform(pose);
        obj.setInterpolationWorldTransform(pose);
        b->poseSet();
        b->lastPose = pose;
        // A resting collider moved by its transform (a trigger zone carried along).
        if (!obj.isActive()) world.updateSingleAabb(&obj);
        if (b->role == Body::Role::Static && !b->promoted) {
            // A static collider that moves (a foot, a door) must wake the bodies it meets.
            b->promoted = true;
            obj.setCollisionFlags((obj.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
            obj.forceActivationState(DISABLE_DEACTIVATION);
        }
    }
    toSync.clear();
    if (rescale.empty()) return;
    for (SceneObject* object : rescale)
        if (auto it = records.find(object); it != records.end()) markDirty(it->second);
    rescale.clear();
    flush();
}

void PhysicsWorld::Impl::syncForQuery() {
    // Queries see kinematic and static colliders where their transforms are now; dynamic bodies
    // are where the last step left them (which is where their transforms are too). Only what
    // moved since the last step or query can be elsewhere.
    for (ObjectRecord* r : queryStale) {
        if (!r) continue;
        r->movedSinceQuery = false;
        for (auto& body : r->bodies) {
            Body* b = body.get();
            const bool rigid = b->role == Body::Role::Rigid;
            if (rigid && b->simulated) continue;
            const btTransform pose =
                rigid ? poseOf(*b->object) : colliderPose(*b->colliders.front());
            if (samePose(pose, b->bt().getWorldTransform())) continue;
            b->bt().setWorldTransform(pose);
            b->poseSet();
            world.updateSingleAabb(&b->bt());
        }
    }
    queryStale.clear();
}

void PhysicsWorld::Impl::writeBack() {
    // Bullet reports the awake dynamic bodies in its own order; write them in the order they were
    // built, as a body's pose written under a parent body depends on which of the two goes first.
    std::sort(moved.begin(), moved.end(),
              [](const Body* a, const Body* b) { return a->order < b->order; });
    for (size_t i = 0; i < moved.size(); ++i) {
        if (i + 8 < moved.size()) __builtin_prefetch(&moved[i + 8]->object->transform());
        Body* b = moved[i];
        const btRigidBody* rigid = b->rigid();
        const btTransform& t = rigid->getWorldTransform();
        Transform& transform = b->object->transform();
        // Writing a lone body's own pose is no change for the next step to look at; its
        // children and its triggers still follow it.
        if (!b->object->parent() && b->record->bodies.size() == 1) writingBack = b->record;
        b->lastPosition = fromBt(t.getOrigin());
        transform.setPosition(b->lastPosition);
        const bool turns =
            !rigid->getAngularFactor().fuzzyZero() || !rigid->getAngularVelocity().fuzzyZero();
        if (turns) {  // a locked human never turns: spare the matrix-to-quaternion work
            b->lastRotation = fromBt(t.getRotation());
            transform.setRotation(b->lastRotation);
        }
        writingBack = nullptr;
        b->lastPose = t;
    }
    moved.clear();
}

bool PhysicsWorld::Impl::collidersIgnored(const Body& a, const Body& b) const {
    // Every pair must be switched off; a collider without any switched-off pair settles it
    // without a look-up.
    for (const Collider* ca : a.colliders)
        if (ca->ignoredPairs_ == 0) return false;
    for (const Collider* cb : b.colliders)
        if (cb->ignoredPairs_ == 0) return false;
    for (const Collider* ca : a.colliders)
        for (const Collider* cb : b.colliders)
            if (!ignored.count(pairKey(*ca, *cb))) return false;
    return true;
}

const Body* PhysicsWorld::Impl::agentOnGround(const Body& a, const Body& b) const {
    const LayerMask groundLayers = owner.agentGroundLayers();
    if (groundLayers == 0) return nullptr;
    // One collider on the agent's side (alone or offset in a compound), so the pair of bodies
    // is one pair of colliders.
    auto walksOn = [&](const Body& mover, const Body& ground) {
        return mover.role == Body::Role::Rigid && !mover.simulated && mover.colliders.size() == 1 &&
               mover.rigidbody->drivenByAgent() && ground.role == Body::Role::Static &&
               !ground.promoted && (groundLayers >> ground.layer & 1u);
    };
    if (walksOn(a, b)) return &a;
    if (walksOn(b, a)) return &b;
    return nullptr;
}

bool PhysicsWorld::Impl::groundContactHeld(const Body& a, const Body& b) const {
    const Body* mover = agentOnGround(a, b);
    if (!mover) return false;
    const Body& ground = mover == &a ? b : a;
    const PairKey key = pairKey(*mover->colliders.front(), *ground.colliders.front());
    for (const Body::GroundContact& c : mover->ground)
        if (c.pair == key) return c.step == owner.stepCount();
    return false;
}

bool FilteringDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    // Bullet's own test first, written out here as it is every pair's: one of the two awake and
    // neither told to skip the other.
    if (!a->isActive() && !b->isActive()) return false;
    if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
    const Body* ba = bodyOf(a);
    const Body* bb = bodyOf(b);
    return ba && bb && impl_->bodiesMayTouch(*ba, *bb) && !impl_->groundContactHeld(*ba, *bb);
}

void LayerWorld::updateAabbs() {
    // Bullet's pass (only awake bodies, as the world is set up), less the bodies left alone.
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
        Body* b = bodyOf(o);
        if (b && b->followsTransform()) {
            if (!b->boundsStale) continue;
            b->boundsStale = false;
        }
        updateSingleAabb(o);
    }
}

void LayerWorld::saveKinematicState(btScalar timeStep) {
    // Bullet derives a kinematic body's velocity from its pose before and after, over the step.
    // The third save after the pose was set has the same inputs as the second (both poses the
    // current one, the same step), and so has every one after it: those are skipped.
    const bool sameStep = timeStep == lastKinematicStep_;
    lastKinematicStep_ = timeStep;
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btRigidBody* rigid = btRigidBody::upcast(m_collisionObjects[i]);
        if (!rigid || rigid->getActivationState() == ISLAND_SLEEPING || !rigid->isKinematicObject())
            continue;
        Body* b = bodyOf(rigid);
        if (b && sameStep && b->kinematicSaves >= 2) continue;
        rigid->saveKinematicState(timeStep);
        if (b && b->kinematicSaves < 2) ++b->kinematicSaves;
    }
}

bool FilteringDispatcher::wants(const btCollisionObject* a, const btCollisionObject* b) {
    const Body* ba = bodyOf(a);
    const Body* bb = bodyOf(b);
    return !ba || !bb || ba->wantsContacts || bb->wantsContacts;
}

btPersistentManifold* FilteringDispatcher::getNewManifold(const btCollisionObject* a,
                                                          const btCollisionObject* b) {
    btPersistentManifold* m = btCollisionDispatcher::getNewManifold(a, b);
    wanted_.push_back(wants(a, b));  // Bullet puts it last, at m_index1a
    return m;
}

void FilteringDispatcher::releaseManifold(btPersistentManifold* m) {
    // Bullet moves its last manifold into the freed place: so do the marks.
    const size_t at = size_t(m->m_index1a);
    wanted_[at] = wanted_.back();
    wanted_.pop_back();
    btCollisionDispatcher::releaseManifold(m);
}

void FilteringDispatcher::rewant() {
    wanted_.resize(size_t(getNumManifolds()));
    for (int i = 0; i < getNumManifolds(); ++i) {
        const btPersistentManifold* m = getManifoldByIndexInternal(i);
        wanted_[size_t(i)] = wants(m->getBody0(), m->getBody1());
    }
}

bool Body::wantsContactsNow() const {
    // An agent's body may hold its contact with agent ground (PhysicsWorld::agentOnGround).
    const bool mayWalk =
        role == Role::Rigid && !simulated && rigidbody && rigidbody->drivenByAgent();
    return isTrigger() || listens || mayWalk;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const Body* ba = bodyOf(static_cast<const btCollisionObject*>(a->m_clientObject));
    const Body* bb = bodyOf(static_cast<const btCollisionObject*>(b->m_clientObject));
    if (!ba || !bb) return true;
    return (ba->hasBody() || bb->hasBody()) && impl_->layersMeet(ba->layer, bb->layer);
}

}  // namespace gl
