#pragma once
// The live scene: owns every scene object (and through them every component), runs their
// lifecycle, and carries out destroys at the end of the frame. Objects marked persistent survive
// a scene load; everything else is rebuilt.
#include "platform/core/object.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace gl {

class Component;
class Engine;
class SceneObject;

class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return *engine_; }

    // A new active object at the origin, a root or under `parent` (local values at identity).
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);

    // Destroys at the end of the frame (after `delay` seconds of game time, if given); the
    // object's children go with it. Refs to it test empty from then on.
    void destroy(SceneObject& object, double delay = 0.0);
    void destroy(Component& component, double delay = 0.0);

    // The first active object with this name, in creation order.
    SceneObject* find(std::string_view name) const;
    SceneObject* findIncludingInactive(std::string_view name) const;
    // The components of type T on active objects, in creation order. Components are kept in
    // buckets by their exact type, so a find tests one component per type (tens), not every
    // component of the scene (thousands with a crowd of humans), and only walks the buckets of
    // types that are a T.
    template <class T>
    std::vector<T*> findComponents() const {
        std::vector<std::pair<uint64_t, T*>> found;
        size_t bucketsMatched = 0;
        for (const auto& [type, bucket] : buckets_) {
            if (bucket.empty() || !dynamic_cast<T*>(bucket.front())) continue;
            ++bucketsMatched;
            for (Component* c : bucket)
                if (isFindable(*c)) found.emplace_back(creationIndexOf(*c), dynamic_cast<T*>(c));
        }
        if (bucketsMatched > 1)
            std::sort(found.begin(), found.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T*> out;
        out.reserve(found.size());
        for (const auto& f : found) out.push_back(f.second);
        return out;
    }
    template <class T>
    T* findComponent() const {
        T* best = nullptr;
        uint64_t bestIndex = UINT64_MAX;
        for (const auto& [type, bucket] : buckets_) {
            if (bucket.empty() || !dynamic_cast<T*>(bucket.front())) continue;
            for (Component* c : bucket) {
                if (!isFindable(*c)) continue;
                if (creationIndexOf(*c) < bestIndex) {
                    bestIndex = creationIndexOf(*c);
                    best = dynamic_cast<T*>(c);
                }
                break;  // a bucket is in creation order: its first findable one is its earliest
            }
        }
        return best;
    }

    std::vector<SceneObject*> roots() const;
    size_t objectCount() const { return objects_.size() - deadObjects_; }  // live ones

    // While a batch is open, new objects and components wait with their onCreate/onEnable until
    // the batch closes, so a scene or template copy is whole before any of it runs. Batches nest.
    void beginBatch() { ++batchDepth_; }
    void endBatch();

    // Frame loop only.
    void runPendingStarts();
    void fixedUpdate();
    void update();
    void lateUpdate();
    void processDestroys(double now);
    // Destroys every object (keeping the persistent ones when asked) at once.
    void destroyAll(bool keepPersistent);

private:
    friend class SceneObject;
    friend class Component;
    static bool isFindable(const Component& c);
    static uint64_t creationIndexOf(const Component& c);

    void registerComponent(Component& component);
    void activate(SceneObject& object);    // its active-in-hierarchy became true
    void deactivate(SceneObject& object);  // it became false
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void createComponent(Component& c);
    void destroyNow(SceneObject& object);
    void destroyNow(Component& component);
    void tearDown(SceneObject& object);
    // Frees destroyed objects and components once they are a fair share of the lists (or always,
    // when forced): each pass walks the whole scene, and a crowd destroys something nearly every
    // frame. Until then every loop skips them, and their memory stays valid for stale pointers.
    void compact(bool force = false);
    // One frame phase over its list; components whose hook proved empty leave the list.
    void runPhase(size_t phase, void (Component::*hook)());

    struct TimedDestroy {
        Ref<Object> target;
        bool isComponent;
        double dueTime;
    };

    Engine* engine_;
    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
    // Per frame phase (fixed update, update, late update), the components that may have work
    // in it, in creation order; destroyed ones stay until compacted.
    std::array<std::vector<Component*>, 3> phaseLists_;
    size_t liveComponents_ = 0;
    std::unordered_map<std::type_index, std::vector<Component*>> buckets_;  // by exact type
    uint64_t nextCreationIndex_ = 0;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<SceneObject>> pendingObjectDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<Ref<Component>> batchQueue_;
    int batchDepth_ = 0;
    size_t deadObjects_ = 0;     // destroyed, still in objects_
    size_t deadComponents_ = 0;  // destroyed, not yet freed
};

}  // namespace gl
