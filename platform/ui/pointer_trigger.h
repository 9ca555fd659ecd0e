#pragma once
// Bindings run on pointer events over its object (or over any graphic below it in the
// hierarchy that has no handler of its own).
#include "platform/core/component.h"

#include <functional>
#include <vector>

namespace gl {

enum class PointerEventKind { Enter, Exit, Down, Up, Click };

class PointerTrigger : public Component {
public:
    using Listener = std::function<void()>;
    std::vector<Listener> onPointerEnter;
    std::vector<Listener> onPointerExit;
    std::vector<Listener> onPointerDown;
    std::vector<Listener> onPointerUp;
    std::vector<Listener> onPointerClick;

    // Interface system only.
    void fire(PointerEventKind kind);
};

}  // namespace gl
