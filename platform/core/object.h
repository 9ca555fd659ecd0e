#pragma once
// Liveness for everything the scene owns. Each scene object and component gets a slot in the
// engine's ObjectRegistry; destroying it bumps the slot's generation, so every Ref taken
// earlier tests empty from then on instead of pointing at freed memory.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace gl {

struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    friend bool operator==(const Handle&, const Handle&) = default;
};

class ObjectRegistry;

// Base of scene objects and components: no behaviour, only identity and liveness.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    Handle handle() const { return handle_; }
    ObjectRegistry* registry() const { return registry_; }

private:
    friend class ObjectRegistry;
    ObjectRegistry* registry_ = nullptr;
    Handle handle_;
};

// Every registry gets a process-wide id that is never reused, and Refs name their registry by
// that id: a Ref that outlives its engine (a static field, a test fixture) tests empty instead of
// reading a freed registry, and never matches an object of a later engine.
class ObjectRegistry {
public:
    ObjectRegistry();
    ~ObjectRegistry();
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    uint32_t id() const { return id_; }
    // The live registry with this id, or null once it is gone (id 0 is never a registry).
    static ObjectRegistry* live(uint32_t id) { return id < all_.size() ? all_[id] : nullptr; }

    void add(Object& object);
    void remove(Object& object);  // the object's refs test empty from now on
    Object* find(Handle handle) const {
        if (handle.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    size_t liveCount() const { return slots_.size() - freeSlots_.size(); }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static inline std::vector<ObjectRegistry*> all_{nullptr};  // index = id; id 0: none
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    uint32_t id_;
};

// A checked handle to a scene object or component. Tests empty once its target is destroyed.
// T must derive from Object (directly or through SceneObject/Component).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target && target->registry()) {
            registryId_ = target->registry()->id();
            handle_ = target->handle();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        const ObjectRegistry* registry = ObjectRegistry::live(registryId_);
        return registry ? static_cast<T*>(registry->find(handle_)) : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() { *this = Ref(); }

    Handle handle() const { return handle_; }
    // The target as a plain object, for code that sees T only as a forward declaration.
    Object* object() const {
        const ObjectRegistry* registry = ObjectRegistry::live(registryId_);
        return registry ? registry->find(handle_) : nullptr;
    }
    // A Ref to `target`, which the caller has checked is a T (the content registry does, for
    // fields whose type a higher library registers by name).
    static Ref adopt(const Object* target) {
        Ref r;
        if (target && target->registry()) {
            r.registryId_ = target->registry()->id();
            r.handle_ = target->handle();
        }
        return r;
    }
    friend bool operator==(const Ref& a, const Ref& b) {
        return a.registryId_ == b.registryId_ && a.handle_ == b.handle_;
    }

private:
    uint32_t registryId_ = 0;
    Handle handle_;
};

}  // namespace gl
