#pragma once
// A box or chest on the path that breaks once: when a foot touches it (the sole, the jump
// collider or the top of a foot, on contact and on each physics step of continued contact), or
// when something calls OnCreateStepped. The broken model and the effect show for timeToDestroy
// seconds, then the object goes. Each kind says what its break plays and gives (breakOpen).
#include "platform/core/component.h"
#include "platform/core/object.h"

#include <string_view>

namespace gl {
class SceneObject;
}

namespace game {

class LocalSoundPlayer;

class Breakable : public gl::Component {
public:
    gl::Ref<gl::SceneObject> destroyedCrate;  // the broken model, inactive until the break
    gl::Ref<gl::SceneObject> Particles;       // the break effect, inactive until the break
    float timeToDestroy = 0.0f;               // seconds from the break to removal, >= 0
    gl::Ref<LocalSoundPlayer> soundPlayer;    // the kind's sounds (see each kind)
    bool isDestroyed = false;

    // Breaks the object once; later calls do nothing.
    void OnCreateStepped();

    void onContactBegin(const gl::Contact& contact) override;
    void onContactStay(const gl::Contact& contact) override;

protected:
    // The kind's own part of the break, with isDestroyed already set; removal follows.
    virtual void breakOpen() = 0;
    // The class name that log lines give.
    virtual std::string_view who() const = 0;

    // Hides the object's own mesh and shows the broken model and the effect.
    void showBroken(bool brokenModelOptional);

private:
    void touchedBy(const gl::Contact& contact);
};

}  // namespace game
