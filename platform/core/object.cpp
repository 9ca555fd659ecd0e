/*
 * Gives each registered object a slot and a generation, and takes the slot back when the object
 * dies. Either side may go first: an object's destructor removes it from its registry, and a
 * registry's destructor clears the back pointer of the objects still in it. Freed slots are
 * reused, the latest first.
 */
#include "platform/core/object.h"

#include <cassert>

namespace gl {

Object::~Object() {
    if (registry_) registry_->remove(*this);
}

ObjectRegistry::ObjectRegistry() : id_(uint32_t(all_.size())) {
    all_.push_back(this);
}

ObjectRegistry::~ObjectRegistry() {
    for (Slot& slot : slots_)
        if (slot.object) slot.object->registry_ = nullptr;
    // Nulled rather than erased, so that later ids keep their index.
    all_[id_] = nullptr;
}

void ObjectRegistry::add(Object& object) {
    assert(!object.registry_ && "an object is registered once");
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = &object;
    object.registry_ = this;
    // A reused slot has the generation remove() left, 2 after its first release, so old handles
    // with 1 do not match.
    object.handle_ = {index, slots_[index].generation};
}

void ObjectRegistry::remove(Object& object) {
    if (object.registry_ != this) return;
    Slot& slot = slots_[object.handle_.index];
    slot.object = nullptr;
    // Generation 0 is reserved for "never valid"; skip it on wrap-around.
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots_.push_back(object.handle_.index);
    object.registry_ = nullptr;
}

}  // namespace gl
