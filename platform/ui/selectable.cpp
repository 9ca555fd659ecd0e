/*
 * Reduces the interactable flag and the two pointer flags to one state and gives the target
 * graphic that state's tint. The state is computed on demand, so whatever changes a flag, the
 * tints or the target must finish with applyTint.
 */
#include "platform/ui/selectable.h"

#include "platform/core/scene_object.h"
#include "platform/ui/graphic.h"

namespace gl {

void Selectable::setInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    applyTint();
}

void Selectable::setTints(const SelectableTints& tints) {
    tints_ = tints;
    applyTint();
}

Graphic* Selectable::targetGraphic() const {
    // Tells "never set" from "set to null": after a null target nothing is tinted, not even the
    // object's own graphic.
    if (targetSet_) return target_.get();
    return sceneObject().getComponent<Graphic>();
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    // Must run before target_ changes, or the old graphic would keep its last tint.
    if (Graphic* old = targetGraphic(); old && old != graphic) old->setTint(Color::white());
    target_ = graphic;
    targetSet_ = true;
    applyTint();
}

SelectableState Selectable::state() const {
    // The order is the priority. A press dragged off the element looks Normal, and Pressed again
    // on return if pointerUp has not come.
    if (!interactable_) return SelectableState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectableState::Pressed;
    if (pointerInside_) return SelectableState::Highlighted;
    return SelectableState::Normal;
}

void Selectable::applyTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    switch (state()) {
        case SelectableState::Normal:
            g->setTint(tints_.normal);
            break;
        case SelectableState::Highlighted:
            g->setTint(tints_.highlighted);
            break;
        case SelectableState::Pressed:
            g->setTint(tints_.pressed);
            break;
        case SelectableState::Disabled:
            g->setTint(tints_.disabled);
            break;
    }
}

void Selectable::pointerEnter() {
    pointerInside_ = true;
    applyTint();
}
void Selectable::pointerExit() {
    pointerInside_ = false;
    applyTint();
}
void Selectable::pointerDown() {
    pointerDown_ = true;
    applyTint();
}
void Selectable::pointerUp() {
    pointerDown_ = false;
    applyTint();
}

void Selectable::onEnable() {
    applyTint();
}

void Selectable::onDisable() {
    // A hidden element forgets the pointer: shown again, it starts in its normal look.
    pointerInside_ = pointerDown_ = false;
    applyTint();
}

}  // namespace gl
