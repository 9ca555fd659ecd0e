#include "platform/ui/button.h"

namespace gl {

void Button::press() {
    if (!interactable() || !isActiveAndEnabled()) return;
    // A binding may add or remove bindings: run the list as it was at the click.
    const std::vector<Listener> listeners = onClick_;
    for (const Listener& l : listeners)
        if (l) l();
}

}  // namespace gl
