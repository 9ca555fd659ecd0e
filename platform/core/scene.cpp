/*
 * Runs the component lifecycle and the scene's deferred destruction. A registered component joins
 * the phase lists and the bucket of its type, then passes through onCreate, onEnable and, at a
 * later runPendingStarts, start; the phase hooks reach it only while it is enabled and started.
 * Destroys are queued, and processDestroys carries them out by taking objects and components out
 * of the engine's registry, so a null registry() marks a dead entry. Memory is freed separately in
 * compact, so the lists can hold dead entries in between.
 */
#include "platform/core/scene.h"

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

#include <algorithm>

namespace gl {

Scene::Scene(Engine& engine) : engine_(&engine) {}

Scene::~Scene() {
    destroyAll(false);
}

// The component's own enabled flag plays no part: a disabled component on an active object is
// still found.
bool Scene::isFindable(const Component& c) {
    return c.registry() != nullptr && c.sceneObject().activeInHierarchy();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects_.back();
    engine_->registry().add(object);
    if (parent) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
        // Copied directly instead of going through activate: the new object has no components yet,
        // so there is nothing to create or enable.
        object.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return object;
}

uint64_t Scene::creationIndexOf(const Component& c) {
    return c.creationIndex_;
}

void Scene::registerComponent(Component& c) {
    engine_->registry().add(c);
    c.creationIndex_ = nextCreationIndex_++;
    // It joins all three phases, and runPhase drops it from those whose hook proves empty.
    // Appending keeps each list in creation order.
    for (auto& list : phaseLists_) list.push_back(&c);
    ++liveComponents_;
    // typeid on a polymorphic reference gives the most derived type, so a bucket holds one exact
    // type and its front element can answer a type test for the rest.
    buckets_[typeid(c)].push_back(&c);
    SceneObject& owner = c.sceneObject();
    if (!owner.activeInHierarchy()) return;  // created when first shown
    if (batchDepth_ > 0) {
        batchQueue_.push_back(Ref<Component>(c));
        return;
    }
    createComponent(c);
    // Tested afresh because onCreate may have hidden the object, disabled the component or already
    // led to its being enabled.
    if (c.enabled_ && owner.activeInHierarchy() && !c.enableCalled_) enableComponent(c);
}

void Scene::endBatch() {
    // Only the outermost close goes on: with two batches open, the first call takes the depth from
    // 2 to 1 and returns.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    // By index: onCreate may open and close a batch of its own (a template copy).
    for (size_t i = 0; i < batchQueue_.size(); ++i) {
        Component* c = batchQueue_[i].get();
        // A component can be queued twice, when added and again when its object is shown within
        // the batch; created_ and enableCalled_ turn the second entry into a no-op. One whose
        // object is hidden by now is left for activate.
        if (!c || !c->sceneObject().activeInHierarchy()) continue;
        if (!c->created_) createComponent(*c);
        if (c->registry() && c->enabled_ && c->sceneObject().activeInHierarchy() &&
            !c->enableCalled_)
            enableComponent(*c);
    }
    batchQueue_.clear();
}

void Scene::createComponent(Component& c) {
    // Set before the call, so an activation from within onCreate does not create it again.
    c.created_ = true;
    c.onCreate();
}

void Scene::enableComponent(Component& c) {
    // Set before the call, so a disable from within onEnable still gets its onDisable. The start
    // is queued even then; runPendingStarts skips it if the component is disabled.
    c.enableCalled_ = true;
    c.onEnable();
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStarts_.push_back(Ref<Component>(c));
    }
}

// Pairs each onDisable with an earlier onEnable, and does nothing for a component that was not
// enabled. Routines are not stopped here but by the callers that hide or destroy.
void Scene::disableComponent(Component& c) {
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    c.onDisable();
}

void Scene::activate(SceneObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.registry() == nullptr || c.destroyPending_) continue;
        if (batchDepth_ > 0) {
            batchQueue_.push_back(Ref<Component>(c));
            continue;
        }
        if (!c.created_) createComponent(c);
        // The object's flag is read again for each component, since an earlier one's callback may
        // have hidden it.
        if (c.enabled_ && object.activeInHierarchy_ && !c.enableCalled_) enableComponent(c);
    }
}

void Scene::deactivate(SceneObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) disableComponent(*object.components_[i]);
    engine_->routines().stopAll(object);
}

void Scene::runPendingStarts() {
    if (pendingStarts_.empty()) return;
    std::vector<Ref<Component>> due;
    // Swapped out first: a start that enables further components queues them for the next call,
    // without growing the vector being walked.
    due.swap(pendingStarts_);
    for (const Ref<Component>& ref : due) {
        Component* c = ref.get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->enableCalled_) continue;  // queued again when next enabled
        // Set before the call, so disabling and enabling from within start does not queue a second
        // one.
        c->started_ = true;
        c->start();
    }
}

// Components added during a phase wait for their start, so the loops run over the count at the
// phase's beginning; destroyed ones stay in the lists until compacted.
void Scene::runPhase(size_t phase, void (Component::*hook)()) {
    std::vector<Component*>& list = phaseLists_[phase];
    // Phases 0, 1 and 2 give the masks 1, 2 and 4; the static_assert below ties them to the Hook
    // values.
    const uint8_t idle = uint8_t(1u << phase);  // the phases' Hook bits, in loop order
    const size_t n = list.size();
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];  // by index: a hook may add components, growing the list
        if (c->enableCalled_ && c->started_) (c->*hook)();
        // Packs the keepers towards the front. With n = 5, one idle hook and one component added
        // meanwhile, kept ends at 4, index 4 is erased and the newcomer moves from 5 to 4.
        if (!(c->emptyHooks_ & idle)) list[kept++] = c;
    }
    // Those added during the phase sit after the first n and stay, in order.
    list.erase(list.begin() + ptrdiff_t(kept), list.begin() + ptrdiff_t(n));
}

static_assert(uint8_t(Component::Hook::FixedUpdate) == 1u << 0 &&
              uint8_t(Component::Hook::Update) == 1u << 1 &&
              uint8_t(Component::Hook::LateUpdate) == 1u << 2);

void Scene::fixedUpdate() {
    runPhase(0, &Component::fixedUpdate);
}
void Scene::update() {
    runPhase(1, &Component::update);
}
void Scene::lateUpdate() {
    runPhase(2, &Component::lateUpdate);
}

// Only queues, so a hook may call it while the lists are being walked. A delayed request leaves
// destroyPending_ unset, so an immediate destroy can still overtake it.
void Scene::destroy(SceneObject& object, double delay) {
    if (delay > 0.0) {
        timedDestroys_.push_back({Ref<Object>(&object), false, engine_->time().time() + delay});
        return;
    }
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    pendingObjectDestroys_.push_back(Ref<SceneObject>(object));
}

void Scene::destroy(Component& component, double delay) {
    if (delay > 0.0) {
        timedDestroys_.push_back({Ref<Object>(&component), true, engine_->time().time() + delay});
        return;
    }
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    pendingComponentDestroys_.push_back(Ref<Component>(component));
}

void Scene::processDestroys(double now) {
    for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
        Object* target = it->target.get();
        if (!target) {
            it = timedDestroys_.erase(it);
        } else if (it->dueTime <= now) {
            // The target is held as a plain Object, so isComponent picks the cast. Without a delay
            // the call adds to the pending lists and not to timedDestroys_, which keeps the
            // iterator valid.
            if (it->isComponent)
                destroy(*static_cast<Component*>(target));
            else
                destroy(*static_cast<SceneObject*>(target));
            it = timedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    // onDestroy may destroy more; keep going until nothing is pending.
    while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        std::vector<Ref<SceneObject>> objects;
        objects.swap(pendingObjectDestroys_);
        // If a parent and its child are both pending, the parent's teardown takes the child along,
        // and the child's Ref then tests empty.
        for (const Ref<SceneObject>& o : objects)
            if (o) destroyNow(*o);
        std::vector<Ref<Component>> components;
        components.swap(pendingComponentDestroys_);
        for (const Ref<Component>& c : components)
            if (c) destroyNow(*c);
    }
    compact();
}

namespace {
void collectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (SceneObject* c : root.children()) collectSubtree(*c, out);
}
}  // namespace

void Scene::destroyNow(SceneObject& object) {
    std::vector<SceneObject*> subtree;
    collectSubtree(object, subtree);
    // The whole subtree is disabled before the first onDestroy runs, so no component in it is
    // destroyed while another is still enabled.
    for (SceneObject* o : subtree)
        for (auto& c : o->components_) disableComponent(*c);
    for (SceneObject* o : subtree) {
        engine_->routines().stopAll(*o);
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.created_ && c.registry()) {
                c.created_ = false;
                c.onDestroy();
            }
        }
    }
    object.detachFromParent();
    // Leaving the registry comes last, so Refs between members of the subtree still resolve during
    // every onDestroy above.
    for (SceneObject* o : subtree) {
        for (auto& c : o->components_) {
            if (!c->registry()) continue;  // destroyed on its own before
            engine_->registry().remove(*c);
            ++deadComponents_;
            --liveComponents_;
        }
        engine_->registry().remove(*o);
        ++deadObjects_;
    }
}

// The component stays in its owner's components_ until compact; getComponent passes over it
// because its registry is null.
void Scene::destroyNow(Component& component) {
    disableComponent(component);
    engine_->routines().stopAll(component);
    if (component.created_) {
        component.created_ = false;
        component.onDestroy();
    }
    engine_->registry().remove(component);
    ++deadComponents_;
    --liveComponents_;
}

void Scene::compact(bool force) {
    // One dead entry in eight: the lists stay within an eighth of their live size, and the pass
    // costs a constant amount per destroy.
    constexpr size_t kDeadShare = 8, kAlwaysTolerated = 64;
    const size_t dead = deadObjects_ + deadComponents_;
    if (dead == 0) return;
    const size_t live = objects_.size() - deadObjects_ + liveComponents_;
    // With 936 live entries, 124 dead give 992 < 1000 and are left alone; the 125th gives 1000 and
    // starts the pass. With nothing live, 8 dead are enough.
    if (!force && dead * kDeadShare < live + kAlwaysTolerated) return;
    deadObjects_ = deadComponents_ = 0;
    // The raw pointers in the phase lists and buckets must go first: the test reads the component,
    // which is freed once its owner's components_ lets go of it.
    for (auto& list : phaseLists_)
        std::erase_if(list, [](Component* c) { return c->registry() == nullptr; });
    for (auto& [type, bucket] : buckets_)
        std::erase_if(bucket, [](Component* c) { return c->registry() == nullptr; });
    for (auto& o : objects_)
        if (std::erase_if(o->components_, [](const auto& c) { return c->registry() == nullptr; }))
            o->tellComponentsChanged();
    std::erase_if(objects_, [](const auto& o) { return o->registry() == nullptr; });
}

void Scene::destroyAll(bool keepPersistent) {
    // roots() returns a copy, so the teardown does not disturb this loop.
    for (SceneObject* root : roots())
        if (!keepPersistent || !root->persistent()) destroyNow(*root);
    pendingObjectDestroys_.clear();
    pendingComponentDestroys_.clear();
    // Timers whose target survived, such as those on persistent objects, keep running.
    std::erase_if(timedDestroys_, [](const TimedDestroy& t) { return !t.target; });
    compact(/*force=*/true);
}

SceneObject* Scene::find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->registry() && o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

SceneObject* Scene::findIncludingInactive(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->registry() && o->name() == name) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::roots() const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (o->registry() && !o->parent()) out.push_back(o.get());
    return out;
}

}  // namespace gl
