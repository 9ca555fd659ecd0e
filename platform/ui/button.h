#pragma once
// A selectable that runs its click bindings when the pointer is pressed and released over it
// while it is interactable.
#include "platform/ui/selectable.h"

#include <functional>
#include <vector>

namespace gl {

class Button : public Selectable {
public:
    using Listener = std::function<void()>;
    void addOnClick(Listener listener) { onClick_.push_back(std::move(listener)); }
    void clearOnClick() { onClick_.clear(); }
    size_t onClickCount() const { return onClick_.size(); }

    // Runs the bindings as a click does (nothing when not interactable or not active).
    void press();
    void pointerClick() override { press(); }

private:
    std::vector<Listener> onClick_;
};

}  // namespace gl
