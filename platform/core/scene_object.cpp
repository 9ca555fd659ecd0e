/*
 * Keeps the scene graph's links and the state that follows from them: active-in-hierarchy,
 * persistence and the count of watched objects in each subtree. Changes of parent or active flag
 * end in refreshActiveInHierarchy, which calls the Scene to enable or disable components down the
 * tree. The watched counts are adjusted along the ancestor chain whenever a watcher or a parent
 * changes, so that tellWatchersMoved can skip branches nobody watches.
 */
#include "platform/core/scene_object.h"

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

#include <algorithm>

namespace gl {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

Engine& SceneObject::engine() const {
    return scene_->engine();
}

bool SceneObject::isGone(const Component& c) {
    return c.registry() == nullptr;
}

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        logLine(concat("Layer ", layer, " of ", name_, " refused: layers are 0 to 31"));
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    if (watcher_) watcher_->layerChanged(*this);
}

void SceneObject::setWatcher(SceneObjectWatcher* watcher) {
    // The count changes only between none and some; replacing one watcher by another leaves it
    // alone. It includes the object itself, hence the separate update before the ancestors'.
    if ((watcher != nullptr) != (watcher_ != nullptr)) {
        const int64_t delta = watcher ? 1 : -1;
        transform_.watchedInSubtree_ = uint32_t(transform_.watchedInSubtree_ + delta);
        addWatchedToAncestors(delta);
    }
    watcher_ = watcher;
}

void SceneObject::addWatchedToAncestors(int64_t delta) {
    for (SceneObject* p = parent_; p; p = p->parent_)
        p->transform_.watchedInSubtree_ = uint32_t(p->transform_.watchedInSubtree_ + delta);
}

void SceneObject::tellWatchersMoved() {
    if (watcher_) watcher_->worldPoseMayHaveChanged(*this);
    // A zero count means that neither the child nor anything below it is watched, so the whole
    // branch is skipped.
    for (SceneObject* c : children_)
        if (c->transform_.watchedInSubtree_ != 0) c->tellWatchersMoved();
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::refreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // If this value stays the same, so do those below it. Showing a parent therefore stops at a
    // child whose own flag is off.
    if (now == activeInHierarchy_) return;
    // Stored before the calls below, because Scene::activate reads it when deciding whether to
    // enable.
    activeInHierarchy_ = now;
    if (now)
        scene_->activate(*this);
    else
        scene_->deactivate(*this);
    // By index: a callback may add children.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActiveInHierarchy(now);
}

// Only the root's flag counts, so the answer is the same for every object in a tree.
bool SceneObject::persistent() const {
    const SceneObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->persistent_;
}

void SceneObject::setPersistent(bool persistent) {
    SceneObject* root = this;
    while (root->parent_) root = root->parent_;
    root->persistent_ = persistent;
}

// Each step looks among direct children and takes the first match without backtracking: with two
// children named "A", "A/B" fails if the first has no "B". Inactive children count, and an empty
// path returns this object.
SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        auto it = std::find_if(at->children_.begin(), at->children_.end(),
                               [&](const SceneObject* c) { return c->name_ == name; });
        if (it == at->children_.end()) return nullptr;
        at = *it;
    }
    return const_cast<SceneObject*>(at);
}

// Strict: an object is not its own child, so setParent tests that case separately.
bool SceneObject::isChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

size_t SceneObject::siblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return size_t(std::find(s.begin(), s.end(), this) - s.begin());
}

void SceneObject::detachFromParent() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    // Must run while parent_ is still set, since the walk starts there. A subtree with 3 watched
    // objects takes 3 off each old ancestor, and setParent adds 3 to each new one.
    addWatchedToAncestors(-int64_t(transform_.watchedInSubtree_));
    parent_ = nullptr;
    transform_.noteParentChanged();
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->isChildOf(*this))) {
        logLine(concat("Cannot put ", name_, " under its own descendant ", parent->name_));
        return;
    }
    // Read before detaching, because these values depend on the old parent.
    const Vec3 worldPosition = transform_.position();
    const Quat worldRotation = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();
    detachFromParent();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
        addWatchedToAncestors(int64_t(transform_.watchedInSubtree_));
        transform_.noteParentChanged();
        // The flag is lost for good: making the object a root again does not bring it back.
        persistent_ = false;  // a child follows its root
    }
    if (keepWorldPose) {
        transform_.setPosition(worldPosition);
        transform_.setRotation(worldRotation);
        const Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3(1.0f);
        auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : v; };
        // A world scale of 6 under a parent scale of 2 becomes 3 locally; on an axis where the
        // parent's scale is 0, the world value is kept to avoid dividing by zero.
        transform_.setLocalScale({safeDiv(worldScale.x, parentScale.x),
                                  safeDiv(worldScale.y, parentScale.y),
                                  safeDiv(worldScale.z, parentScale.z)});
    }
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

Component& SceneObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner must be set before registerComponent, which asks the component for its object and
    // may run onCreate and onEnable before attach returns.
    c.owner_ = this;
    components_.push_back(std::move(component));
    tellComponentsChanged();
    scene_->registerComponent(c);
    return c;
}

}  // namespace gl
