#include "world/breakable.h"

#include "legs/feet.h"
#include "platform/core/scene_object.h"
#include "platform/physics/contact.h"
#include "world/box_breaking.h"

namespace game {

void Breakable::onContactBegin(const gl::Contact& contact) {
    touchedBy(contact);
}

void Breakable::onContactStay(const gl::Contact& contact) {
    touchedBy(contact);
}

void Breakable::touchedBy(const gl::Contact& contact) {
    if (isDestroyed || !isFootPart(contact.otherObject())) return;
    OnCreateStepped();
}

void Breakable::OnCreateStepped() {
    if (isDestroyed) return;
    isDestroyed = true;
    breakOpen();
    box_breaking::destroyAfter(*this, who(), timeToDestroy);
}

void Breakable::showBroken(bool brokenModelOptional) {
    box_breaking::hideMesh(*this, who(), sceneObject());
    // The broken model and the effect are required by content, but a chest may go without its
    // opened model.
    if (destroyedCrate || !brokenModelOptional) destroyedCrate->setActive(true);
    Particles->setActive(true);
}

}  // namespace game
