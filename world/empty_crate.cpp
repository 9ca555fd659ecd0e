#include "world/empty_crate.h"

#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/physics/contact.h"
#include "services/local_sound_player.h"
#include "world/box_breaking.h"

namespace game {

namespace {
constexpr const char* kWho = "EmptyCrate";
}

void EmptyCrate::onContactBegin(const gl::Contact& contact) {
    touchedBy(contact);
}

void EmptyCrate::onContactStay(const gl::Contact& contact) {
    touchedBy(contact);
}

void EmptyCrate::touchedBy(const gl::Contact& contact) {
    if (isDestroyed || !box_breaking::isFootTag(contact.otherObject())) return;
    OnCreateStepped();
    isDestroyed = true;
}

void EmptyCrate::OnCreateStepped() {
    if (isDestroyed) return;
    isDestroyed = true;
    box_breaking::sendBoxEvent("Empty");

    if (const int clips = box_breaking::clipCount(*this, kWho, soundPlayer); clips > 0)
        box_breaking::playClip(*this, kWho, soundPlayer, random().range(0, clips), true);
    else if (soundPlayer)
        box_breaking::logProblem(*this, kWho, "soundPlayer has no clips; no break sound");

    box_breaking::hideMesh(*this, kWho, sceneObject());
    box_breaking::showPart(*this, kWho, destroyedCrate, "destroyedCrate");
    box_breaking::showPart(*this, kWho, Particles, "Particles");
    box_breaking::destroyAfter(*this, kWho, timeToDestroy);
}

}  // namespace game
