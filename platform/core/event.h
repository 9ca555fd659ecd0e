#pragma once
// A multicast event. subscribe appends a listener; unsubscribe removes the latest listener equal
// to the one given (the same receiver and the same member function, or the same free function);
// raise calls the listeners in subscription order. A listener whose receiver is a component
// that has been destroyed is skipped and dropped.
#include "platform/core/object.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <typeindex>
#include <vector>

namespace gl {

template <class... Args>
class Event {
public:
    template <class T>
    void subscribe(T* receiver, void (T::*operation)(Args...)) {
        listeners_.push_back(makeListener(receiver, operation));
    }
    template <class T>
    void unsubscribe(T* receiver, void (T::*operation)(Args...)) {
        removeLatest(makeListener(receiver, operation));
    }
    void subscribe(void (*function)(Args...)) { listeners_.push_back(makeListener(function)); }
    void unsubscribe(void (*function)(Args...)) { removeLatest(makeListener(function)); }

    void raise(Args... args) {
        // A copy, so a listener may subscribe or unsubscribe while the event is being raised.
        auto snapshot = listeners_;
        bool pruned = false;
        for (Listener& l : snapshot) {
            if (l.hasReceiverRef && !l.receiverRef) {
                pruned = true;
                continue;
            }
            l.call(args...);
        }
        if (pruned)
            std::erase_if(listeners_,
                          [](const Listener& l) { return l.hasReceiverRef && !l.receiverRef; });
    }
    size_t listenerCount() const { return listeners_.size(); }
    void clear() { listeners_.clear(); }

private:
    // Enough room for a member-function pointer under the ABIs we build for.
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Listener {
        const void* receiver = nullptr;
        std::type_index type = typeid(void);
        Key key{};
        std::function<void(Args...)> call;
        Ref<Object> receiverRef;
        bool hasReceiverRef = false;
        bool sameAs(const Listener& o) const {
            return receiver == o.receiver && type == o.type && key == o.key;
        }
    };

    template <class P>
    static Key keyOf(P pointer) {
        static_assert(sizeof(P) <= sizeof(Key), "member function pointer too large");
        Key key{};
        std::memcpy(key.data(), &pointer, sizeof(P));
        return key;
    }
    template <class T>
    static Listener makeListener(T* receiver, void (T::*operation)(Args...)) {
        Listener l;
        l.receiver = receiver;
        l.type = typeid(operation);
        l.key = keyOf(operation);
        l.call = [receiver, operation](Args... args) { (receiver->*operation)(args...); };
        if constexpr (std::is_base_of_v<Object, T>) {
            l.receiverRef = Ref<Object>(static_cast<Object*>(receiver));
            l.hasReceiverRef = receiver->registry() != nullptr;
        }
        return l;
    }
    static Listener makeListener(void (*function)(Args...)) {
        Listener l;
        l.type = typeid(function);
        l.key = keyOf(function);
        l.call = function;
        return l;
    }
    void removeLatest(const Listener& wanted) {
        auto it = std::find_if(listeners_.rbegin(), listeners_.rend(),
                               [&](const Listener& l) { return l.sameAs(wanted); });
        if (it != listeners_.rend()) listeners_.erase(std::next(it).base());
    }

    std::vector<Listener> listeners_;
};

}  // namespace gl
