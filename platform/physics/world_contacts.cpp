#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/world_impl.h"

#include <algorithm>
#include <array>

namespace gl {

namespace {

// Bullet keeps points a little apart from each other; within this gap two shapes count as
// touching (metres), so a body resting on the ground stays in contact from step to step.
constexpr btScalar kTouchingGap = 0.01f;

uint64_t packed(const Handle& h) {
    return uint64_t(h.index) << 32 | h.generation;
}

struct PointOf {
    Collider* a;
    Collider* b;
    ContactPoint point;
};

}  // namespace

PairKey pairKey(const Collider& a, const Collider& b) {
    const uint64_t x = packed(a.handle()), y = packed(b.handle());
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

void PhysicsWorld::Impl::collectContacts(uint64_t step) {
    events.clear();
    points.clear();
    std::vector<PointOf> found;
    if (contactWishesStale || dispatcher.wanted().size() != size_t(dispatcher.getNumManifolds())) {
        dispatcher.rewant();
        contactWishesStale = false;
    }
    // Only the manifolds of bodies that want contacts, unless a layer change may have left
    // points between bodies that no longer touch.
    const bool everyManifold = layerChangedThisStep;
    layerChangedThisStep = false;
    const std::vector<uint8_t>& wanted = dispatcher.wanted();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        if (!everyManifold && !wanted[size_t(i)]) continue;
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        Body* a = bodyOf(m->getBody0());
        Body* b = bodyOf(m->getBody1());
        if (!bodiesMayTouch(*a, *b)) {
            // Switched off since the points were found: they must not push either.
            m->clearManifold();
            continue;
        }
        if (const Body* walker = agentOnGround(*a, *b)) {
            // An agent walking on its ground: a contact found once is held while the agent
            // drives the body (the narrow phase skipped it, so the points are the old ones).
            Body& mover = walker == a ? *a : *b;
            const Body& ground = walker == a ? *b : *a;
            const PairKey key = pairKey(*mover.colliders.front(), *ground.colliders.front());
            auto held = std::find_if(mover.ground.begin(), mover.ground.end(),
                                     [&](const Body::GroundContact& c) { return c.pair == key; });
            if (held != mover.ground.end() && held->step + 1 == step) {
                held->step = step;
                if (auto it = tracked.find(key); it != tracked.end()) it->second.lastStep = step;
                continue;
            }
            bool touching = false;
            for (int p = 0; p < count && !touching; ++p)
                touching = m->getContactPoint(p).getDistance() <= kTouchingGap;
            if (touching) {
                if (held != mover.ground.end()) {
                    held->step = step;
                } else {
                    std::erase_if(mover.ground,
                                  [&](const Body::GroundContact& c) { return c.step + 1 < step; });
                    mover.ground.push_back({key, step});
                }
            }
        }
        const bool trigger = a->isTrigger() || b->isTrigger();
        if (!trigger && !a->listens && !b->listens) continue;

        found.clear();
        for (int p = 0; p < count; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (pt.getDistance() > kTouchingGap) continue;
            ContactPoint cp;
            cp.point = fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            cp.normal = fromBt(pt.m_normalWorldOnB);  // from B towards A
            cp.separation = pt.getDistance();
            found.push_back({a->colliderAt(pt.m_index0), b->colliderAt(pt.m_index1), cp});
        }
        for (size_t f = 0; f < found.size(); ++f) {
            Collider* ca = found[f].a;
            Collider* cb = found[f].b;
            if (!ca || !cb) continue;
            bool first = true;
            for (size_t g = 0; g < f; ++g)
                if (found[g].a == ca && found[g].b == cb) first = false;
            if (!first) continue;  // its points went with the first of its pair

            const PairKey key = pairKey(*ca, *cb);
            if (!ignored.empty() && ignored.count(key)) continue;
            auto [it, inserted] = tracked.try_emplace(key);
            TrackedPair& pair = it->second;
            if (!inserted && pair.lastStep == step) continue;  // seen in another manifold
            const bool begins = inserted || pair.lastStep + 1 != step;
            pair.lastStep = step;
            pair.trigger = trigger;
            pair.a = ca;
            pair.b = cb;
            if (trigger && !begins) continue;

            ContactEvent ev{trigger
                                ? ContactEvent::Kind::TriggerEnter
                                : (begins ? ContactEvent::Kind::Begin : ContactEvent::Kind::Stay),
                            ca, cb, int(points.size()), 0};
            for (size_t g = f; g < found.size(); ++g)
                if (found[g].a == ca && found[g].b == cb) points.push_back(found[g].point);
            ev.pointCount = int(points.size()) - ev.firstPoint;
            events.push_back(std::move(ev));
        }
    }
    for (auto it = tracked.begin(); it != tracked.end();) {
        if (it->second.lastStep == step) {
            ++it;
            continue;
        }
        if (it->second.trigger)
            events.push_back({ContactEvent::Kind::TriggerExit, it->second.a, it->second.b, 0, 0});
        it = tracked.erase(it);
    }
}

namespace {

bool live(const Ref<Collider>& c) {
    return c && c->isActiveAndEnabled();
}

// Trigger exits go to a listener interface, not a learnt hook.
constexpr Component::Hook kNoLearntHook{};

// The components of an object whose `hook` is not known to be empty, taken before any is called:
// held by Refs, since a callback may destroy or add components. Most objects have only a few
// listeners, which stay off the heap.
class Listeners {
public:
    Listeners(const SceneObject& object, Component::Hook hook) {
        for (const auto& c : object.components()) {
            if (c->hookIsEmpty(hook)) continue;
            if (count_ < kInPlace)
                inPlace_[count_] = Ref<Component>(c.get());
            else
                more_.emplace_back(c.get());
            ++count_;
        }
    }
    bool empty() const { return count_ == 0; }
    // Calls `call` on each that is still live.
    template <class Call>
    void call(Call&& call) const {
        for (size_t i = 0; i < count_; ++i) {
            Component* c = (i < kInPlace ? inPlace_[i] : more_[i - kInPlace]).get();
            if (c && c->isActiveAndEnabled()) call(*c);
        }
    }

private:
    static constexpr size_t kInPlace = 8;
    std::array<Ref<Component>, kInPlace> inPlace_;
    std::vector<Ref<Component>> more_;
    size_t count_ = 0;
};

}  // namespace

void PhysicsWorld::Impl::deliverContacts() {
    // Callbacks may hide, destroy or switch off anything, so each call re-checks both sides.
    auto stillOn = [&](const ContactEvent& ev) {
        return live(ev.a) && live(ev.b) && !ignored.count(pairKey(*ev.a, *ev.b));
    };
    const std::vector<ContactEvent> snapshot = std::move(events);
    const std::vector<ContactPoint> pointSnapshot = std::move(points);
    events.clear();
    points.clear();
    for (const ContactEvent& ev : snapshot) {
        for (int side = 0; side < 2; ++side) {
            if (!stillOn(ev)) break;
            Collider& self = side == 0 ? *ev.a : *ev.b;
            Collider& other = side == 0 ? *ev.b : *ev.a;
            switch (ev.kind) {
                case ContactEvent::Kind::TriggerEnter:
                    Listeners(self.sceneObject(), Component::Hook::TriggerEnter)
                        .call([&](Component& c) { c.onTriggerEnter(other); });
                    break;
                case ContactEvent::Kind::TriggerExit:
                    Listeners(self.sceneObject(), kNoLearntHook).call([&](Component& c) {
                        if (auto* l = dynamic_cast<TriggerExitListener*>(&c))
                            l->onTriggerExit(other);
                    });
                    break;
                case ContactEvent::Kind::Begin:
                case ContactEvent::Kind::Stay: {
                    const bool begin = ev.kind == ContactEvent::Kind::Begin;
                    const Component::Hook hook =
                        begin ? Component::Hook::ContactBegin : Component::Hook::ContactStay;
                    const Listeners listeners(self.sceneObject(), hook);
                    if (listeners.empty()) break;  // nobody to build the contact for
                    Contact contact;
                    contact.collider = &other;
                    contact.thisCollider = &self;
                    contact.points.assign(pointSnapshot.begin() + ev.firstPoint,
                                          pointSnapshot.begin() + ev.firstPoint + ev.pointCount);
                    if (side == 1)
                        for (ContactPoint& p : contact.points) p.normal = -p.normal;
                    listeners.call([&](Component& c) {
                        if (!live(ev.a) || !live(ev.b)) return;
                        if (begin)
                            c.onContactBegin(contact);
                        else
                            c.onContactStay(contact);
                    });
                    break;
                }
            }
        }
    }
}

}  // namespace gl
