#pragma once
// Base of every behaviour attached to a scene object. The engine calls the protected hooks in
// this order over a component's life:
//   onCreate   once, when its object is first active in the hierarchy (deferred to the end of
//              a load batch, so every object of a scene or template copy exists by then)
//   onEnable   each time it becomes active and enabled
//   start      once, before its first update (or fixed update)
//   fixedUpdate / update / lateUpdate   each fixed step / frame while active and enabled
//   onDisable  each time it stops being active and enabled (hidden, disabled or destroyed)
//   onDestroy  once, at the end of the frame it was destroyed in (only if it was created)
// Contact hooks are called by the physics layer on both objects of a contact.
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gl {

class Collider;
struct Contact;
class Engine;
class Input;
class Random;
class SceneObject;
class Time;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    const Time& time() const;
    Input& input() const;
    Random& random() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // The name this component's type was registered under ("" if it never was).
    std::string_view typeName() const;

    // Scheduled calls: one of this component's registered operations, by name, after `delay`
    // seconds of game time. They run while the component is disabled and end with it.
    void invoke(std::string_view operation, double delay);
    bool isInvoking(std::string_view operation) const;
    bool isInvoking() const;
    void cancelInvoke(std::string_view operation);
    void cancelInvoke();

    // Timed routines: run at once up to their first wait; they end when stopped, when the object
    // is hidden or when it is destroyed. Starting one on a hidden object is refused (logged).
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Lifecycle hooks, called by the engine only.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The empty defaults of the per-frame and contact hooks note that they ran, so the engine
    // stops calling them: a crowd of meshes and colliders then costs the frame loops and the
    // contact delivery nothing. (An override that calls one of them drops itself likewise.)
    virtual void fixedUpdate() { emptyHooks_ |= uint8_t(Hook::FixedUpdate); }
    virtual void update() { emptyHooks_ |= uint8_t(Hook::Update); }
    virtual void lateUpdate() { emptyHooks_ |= uint8_t(Hook::LateUpdate); }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onContactBegin(const Contact&) { emptyHooks_ |= uint8_t(Hook::ContactBegin); }
    virtual void onContactStay(const Contact&) { emptyHooks_ |= uint8_t(Hook::ContactStay); }
    virtual void onTriggerEnter(Collider&) { emptyHooks_ |= uint8_t(Hook::TriggerEnter); }

    // The hooks the engine learns about; the first three are the frame phases in loop order.
    enum class Hook : uint8_t {
        FixedUpdate = 1,
        Update = 2,
        LateUpdate = 4,
        ContactBegin = 8,
        ContactStay = 16,
        TriggerEnter = 32,
    };
    // True once the hook ran as the empty default: calling it again does nothing.
    bool hookIsEmpty(Hook hook) const { return emptyHooks_ & uint8_t(hook); }

    bool created() const { return created_; }
    bool started() const { return started_; }
    bool destroyPending() const { return destroyPending_; }

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* owner_ = nullptr;
    uint8_t emptyHooks_ = 0;  // Hook bits
    bool enabled_ = true;
    bool created_ = false;
    bool enableCalled_ = false;  // onEnable ran and onDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyPending_ = false;
    uint64_t creationIndex_ = 0;  // order of registration in the scene, for stable finds
};

// The component behind a Ref whose type the caller sees only as a forward declaration.
template <class T>
Component* componentOf(const Ref<T>& ref) {
    return dynamic_cast<Component*>(ref.object());
}

}  // namespace gl
