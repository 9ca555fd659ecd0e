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

class ObjectRegistry {
public:
    ObjectRegistry() = default;
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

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
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
};

// A checked handle to a scene object or component. Tests empty once its target is destroyed.
// T must derive from Object (directly or through SceneObject/Component).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            registry_ = target->registry();
            handle_ = target->handle();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        if (!registry_) return nullptr;
        return static_cast<T*>(registry_->find(handle_));
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() { *this = Ref(); }

    Handle handle() const { return handle_; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }

private:
    ObjectRegistry* registry_ = nullptr;
    Handle handle_;
};

}  // namespace gl
