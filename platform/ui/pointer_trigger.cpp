/*
 * Picks the listener list for one kind of pointer event and runs its non-empty entries in order,
 * provided the trigger is active and enabled.
 */
#include "platform/ui/pointer_trigger.h"

namespace gl {

void PointerTrigger::fire(PointerEventKind kind) {
    if (!isActiveAndEnabled()) return;
    // A kind added to PointerEventKind needs a case below, because the list is dereferenced right
    // after the switch.
    const std::vector<Listener>* list = nullptr;
    switch (kind) {
        case PointerEventKind::Enter:
            list = &onPointerEnter;
            break;
        case PointerEventKind::Exit:
            list = &onPointerExit;
            break;
        case PointerEventKind::Down:
            list = &onPointerDown;
            break;
        case PointerEventKind::Up:
            list = &onPointerUp;
            break;
        case PointerEventKind::Click:
            list = &onPointerClick;
            break;
    }
    const std::vector<Listener> listeners = *list;  // a binding may change the list
    for (const Listener& l : listeners)
        if (l) l();
}

}  // namespace gl
