// A crowd of human-sized capsules resting on a ground slab: one physics step, one sphere sweep
// and one sphere overlap among them, each through the physics layer and through bare Bullet
// with the same shapes, the same broad phase, the same bounds refresh, the same step and the same
// queries. Compare the pairs of figures.
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr float kStep = 0.02f;
constexpr float kRadius = 0.3f, kHeight = 1.8f, kMass = 70.0f;
constexpr float kSpacing = 1.5f;
constexpr int kSettleSteps = 300;  // 6 s: landed and settled (asleep, as a resting crowd is)

// Grid positions of n capsules standing on y = 0, centred on the origin.
std::vector<gl::Vec3> crowd(int n) {
    // Rounds up so the square grid has room for all n: 100 gives side 10, and 1000 gives side 32
    // (the root is 31.6), with 31 full rows and 8 in the last.
    const int side = int(std::ceil(std::sqrt(float(n))));
    std::vector<gl::Vec3> out;
    // The column is i % side and the row i / side; with side 10, x runs from -7.5 to 6.0. The y of
    // kHeight / 2 = 0.9 is the capsule's centre, which puts its lowest point at 0. With n = 0 the
    // loop never runs, so side 0 is never a divisor.
    for (int i = 0; i < n; ++i)
        out.emplace_back((float(i % side) - side / 2.0f) * kSpacing, kHeight / 2,
                         (float(i / side) - side / 2.0f) * kSpacing);
    return out;
}

struct LayerScene {
    explicit LayerScene(int n)
        : world(engine.addSystem(std::make_unique<gl::PhysicsWorld>(engine))) {
        // The slab is 1 thick and centred at y = -0.5, so its top face lies at y = 0, where the
        // crowd stands.
        gl::SceneObject& ground = engine.scene().createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<gl::BoxCollider>().setSize({200, 1, 200});
        for (const gl::Vec3& p : crowd(n)) {
            gl::SceneObject& human = engine.scene().createObject("Human");
            human.transform().setPosition(p);
            gl::CapsuleCollider& capsule = human.addComponent<gl::CapsuleCollider>();
            capsule.setRadius(kRadius);
            capsule.setHeight(kHeight);
            gl::Rigidbody& body = human.addComponent<gl::Rigidbody>();
            body.setMass(kMass);
            // Keeps the capsules upright, as the zero angular factor does in BareScene; the two
            // setups must change together or the figures stop being comparable.
            body.setFreezeRotation(true);
            body.setAngularDrag(0.0f);
        }
        for (int i = 0; i < kSettleSteps; ++i) world.fixedStep(kStep);
    }
    // Must stay declared before world: members are built in declaration order, and world's
    // initializer calls engine.addSystem.
    gl::Engine engine;
    gl::PhysicsWorld& world;
};

struct BareScene {
    explicit BareScene(int n)
        : dispatcher(&config),
          world(&dispatcher, &broadphase, &solver, &config),
          groundShape(btVector3(100, 0.5f, 100)),
          capsuleShape(kRadius, kHeight - 2 * kRadius) {
        // Bullet's own default is -10. It is set before the bodies are added because addRigidBody
        // hands the world's gravity to each dynamic body.
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);  // as the layer: only awake bodies' bounds
        // Mass 0 makes a body static in Bullet. There is no motion state here, so the start
        // transform goes straight into the construction info.
        btRigidBody::btRigidBodyConstructionInfo groundInfo(0, nullptr, &groundShape);
        groundInfo.m_startWorldTransform.setOrigin(btVector3(0, -0.5f, 0));
        bodies.push_back(std::make_unique<btRigidBody>(groundInfo));
        world.addRigidBody(bodies.back().get());
        btVector3 inertia;
        // Computed once, since all the capsules share one shape and one mass.
        capsuleShape.calculateLocalInertia(kMass, inertia);
        for (const gl::Vec3& p : crowd(n)) {
            // A body given a motion state takes its start position from it, so
            // m_startWorldTransform is left alone here.
            states.push_back(std::make_unique<btDefaultMotionState>(
                btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z))));
            btRigidBody::btRigidBodyConstructionInfo info(kMass, states.back().get(), &capsuleShape,
                                                          inertia);
            info.m_linearDamping = 0.0f;
            info.m_angularDamping = 0.0f;
            bodies.push_back(std::make_unique<btRigidBody>(info));
            bodies.back()->setAngularFactor(btVector3(0, 0, 0));
            world.addRigidBody(bodies.back().get());
        }
        // With 0 as the maximum of substeps, Bullet takes one step of exactly kStep instead of
        // splitting the time into its own 1/60 s steps, which matches one fixedStep of the layer.
        for (int i = 0; i < kSettleSteps; ++i) world.stepSimulation(kStep, 0);
    }
    // The bodies vector is destroyed before world, and Bullet's world destructor still visits the
    // objects it holds, so they have to be taken out first.
    ~BareScene() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    // The order from here to world matters: dispatcher takes config, and world takes pointers to
    // the four members above it, which must also outlive it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    // The layer's broad phase, with its bounds and its room.
    bt32BitAxisSweep3 broadphase{btVector3(-10000, -10000, -10000), btVector3(10000, 10000, 10000),
                                 32768};
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    // Bullet takes half extents, so 100, 0.5, 100 is the layer's 200 x 1 x 200 slab.
    btBoxShape groundShape;
    // Bullet's capsule height leaves out the round caps: 1.8 - 2 * 0.3 = 1.2.
    btCapsuleShape capsuleShape;
    std::vector<std::unique_ptr<btDefaultMotionState>> states;
    // Declared after the shapes and states so that it is destroyed first; each body holds raw
    // pointers to them.
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

// The query shapes: the stomp's sweep (radius 3 straight up from the crowd's middle, unlimited)
// and the stun's overlap (radius 3 around a foot).
const gl::Vec3 kQueryCentre(0.5f, 0.9f, 0.5f);
constexpr float kQueryRadius = 3.0f;
// Bullet's sweep needs a finite end point, so this distance takes the place of the INFINITY given
// to the layer.
constexpr float kSweepLength = 100000.0f;

struct AllSweepHits : btCollisionWorld::ConvexResultCallback {
    // Never lowers m_closestHitFraction, which starts at 1, so a near hit does not cut off those
    // farther along the sweep.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        hits.push_back(r.m_hitCollisionObject);
        return 1.0f;
    }
    std::vector<const btCollisionObject*> hits;
};

struct AllOverlaps : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // A positive distance means a gap between the shapes, so the point is no overlap.
        if (cp.getDistance() > 0) return 0;
        // The probe may arrive as either side of the pair; the other side is the hit.
        const btCollisionObject* other =
            a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        // One object can yield several contact points, and this search lists it once.
        for (const auto* h : hits)
            if (h == other) return 0;
        hits.push_back(other);
        return 0;
    }
    // Set it before contactTest: left null, it matches neither side and a's object would be
    // recorded every time.
    const btCollisionObject* probe = nullptr;
    std::vector<const btCollisionObject*> hits;
};

// The probe is never added to the world; contactTest checks it from outside. The sphere reaches
// down to 0.9 - 3 = -2.1, so the ground slab is among the hits too.
std::vector<const btCollisionObject*> bareOverlap(btDiscreteDynamicsWorld& world) {
    btSphereShape sphere(kQueryRadius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                        btVector3(kQueryCentre.x, kQueryCentre.y, kQueryCentre.z)));
    AllOverlaps cb;
    cb.probe = &probe;
    world.contactTest(&probe, cb);
    // hits is a member of a local, which a plain return would copy.
    return std::move(cb.hits);
}

void LayerStep(benchmark::State& state) {
    // Building and settling the scene happen before the loop, so they are not timed.
    LayerScene scene(int(state.range(0)));
    for (auto _ : state) scene.world.fixedStep(kStep);
}

void BareStep(benchmark::State& state) {
    BareScene scene(int(state.range(0)));
    for (auto _ : state) scene.world.stepSimulation(kStep, 0);
}

void LayerSweep(benchmark::State& state) {
    LayerScene scene(int(state.range(0)));
    size_t hits = 0;
    for (auto _ : state)
        hits = scene.world.sphereSweepAll(kQueryCentre, kQueryRadius, {0, 1, 0}, INFINITY).size();
    // Holds the count of the last iteration, to be checked against BareSweep's: the times compare
    // only if both find the same number.
    state.counters["hits"] = double(hits);
}

void BareSweep(benchmark::State& state) {
    BareScene scene(int(state.range(0)));
    btSphereShape sphere(kQueryRadius);
    const btVector3 from(kQueryCentre.x, kQueryCentre.y, kQueryCentre.z);
    size_t hits = 0;
    for (auto _ : state) {
        // The same work as the layer: what overlaps the start, then the sweep itself.
        auto start = bareOverlap(scene.world);
        // Made anew in each iteration so that hits starts empty.
        AllSweepHits cb;
        scene.world.convexSweepTest(
            &sphere, btTransform(btQuaternion::getIdentity(), from),
            btTransform(btQuaternion::getIdentity(), from + btVector3(0, kSweepLength, 0)), cb, 0);
        // Counts the union: with 4 objects at the start and 3 swept, 2 of them already in start,
        // the result is 5.
        hits = start.size();
        for (const auto* h : cb.hits)
            if (std::find(start.begin(), start.end(), h) == start.end()) ++hits;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
}

void LayerOverlap(benchmark::State& state) {
    LayerScene scene(int(state.range(0)));
    size_t hits = 0;
    for (auto _ : state) hits = scene.world.overlapSphere(kQueryCentre, kQueryRadius).size();
    state.counters["hits"] = double(hits);
}

void BareOverlap(benchmark::State& state) {
    BareScene scene(int(state.range(0)));
    size_t hits = 0;
    for (auto _ : state) hits = bareOverlap(scene.world).size();
    state.counters["hits"] = double(hits);
}

}  // namespace

BENCHMARK(LayerStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(LayerSweep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareSweep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(LayerOverlap)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareOverlap)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
