#pragma once
// A box on the path that breaks with a sound and an effect and gives nothing.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace gl {
class SceneObject;
}

namespace game {

class LocalSoundPlayer;

class EmptyCrate : public gl::Component {
public:
    gl::Ref<gl::SceneObject> destroyedCrate;  // the broken model, inactive until the break
    gl::Ref<gl::SceneObject> Particles;       // the break effect, inactive until the break
    float timeToDestroy = 0.0f;               // seconds from the break to removal, >= 0
    gl::Ref<LocalSoundPlayer> soundPlayer;    // one of all its clips plays at the break
    bool isDestroyed = false;

    // Breaks the crate once; later calls do nothing. The stomp calls it directly.
    void OnCreateStepped();

    void onContactBegin(const gl::Contact& contact) override;
    void onContactStay(const gl::Contact& contact) override;

private:
    void touchedBy(const gl::Contact& contact);
};

}  // namespace game
