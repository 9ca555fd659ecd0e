#pragma once
// A node of the scene graph: name, tag, layer, active flag, a transform, children and
// components. The Scene creates and owns every SceneObject; everyone else holds Refs.
#include "platform/core/object.h"
#include "platform/core/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gl {

class Component;
class Engine;
class Scene;
class SceneObject;

// Told what may change where an object takes part in the world, so that its keeper looks at
// the objects that changed rather than at all of them each step. Calls come from within the
// change: note it, and read the object later.
class SceneObjectWatcher {
public:
    // A write of the object's transform, of an ancestor's, or a new parent.
    virtual void worldPoseMayHaveChanged(SceneObject& object) = 0;
    virtual void layerChanged(SceneObject& object) = 0;
    // A component was added, or destroyed ones were let go.
    virtual void componentsChanged(SceneObject& object) = 0;

protected:
    ~SceneObjectWatcher() = default;
};

class SceneObject final : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    Scene& scene() const { return *scene_; }
    Engine& engine() const;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);  // 0..31

    // The object's own flag, and whether it and every ancestor are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Showing an object enables its enabled components (creating them first if this is their
    // first time active); hiding it disables them. The same goes for every descendant whose
    // active-in-hierarchy changes.
    void setActive(bool active);

    // Survives scene loads. Only root objects can be persistent; a child follows its root.
    bool persistent() const;
    void setPersistent(bool persistent);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    SceneObject* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // Finds a descendant by a slash-separated path of names ("Body/LeftFoot").
    SceneObject* find(std::string_view path) const;
    bool isChildOf(const SceneObject& ancestor) const;
    // keepWorldPose: the object stays where it is in the world; otherwise its local values are
    // kept and it moves with its new parent. A null parent makes it a root.
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    size_t siblingIndex() const;

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    // Takes a component made elsewhere (the content loader's factories).
    Component& attach(std::unique_ptr<Component> component);

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isGone(*c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isGone(*c)) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (SceneObject* c : children_)
            if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : getComponents<T>()) out.push_back(t);
        for (SceneObject* c : children_) c->getComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool destroyPending() const { return destroyPending_; }

    // The one watcher of this object (the physics world's record of it); null for none. Whoever
    // sets it clears it before the object or the watcher goes.
    SceneObjectWatcher* watcher() const { return watcher_; }
    void setWatcher(SceneObjectWatcher* watcher);

private:
    friend class Scene;
    friend class Transform;
    void tellWatchersMoved();
    void tellComponentsChanged() {
        if (watcher_) watcher_->componentsChanged(*this);
    }
    // Adds `delta` to the watched count of every ancestor.
    void addWatchedToAncestors(int64_t delta);
    static bool isGone(const Component& c);
    void refreshActiveInHierarchy(bool parentActive);
    void detachFromParent();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroyPending_ = false;
    Transform transform_;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    SceneObjectWatcher* watcher_ = nullptr;
};

}  // namespace gl
