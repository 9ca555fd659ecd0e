#pragma once
// A box on the path that a foot breaks: a coin crate adds one coin to the saved bank, a health
// crate heals the legs. The broken model and the effect show for timeToDestroy seconds.
#include "platform/core/component.h"
#include "platform/core/component_types.h"
#include "platform/core/object.h"

namespace gl {
class SceneObject;
}

namespace game {

class LocalSoundPlayer;

class CollectableCrate : public gl::Component {
public:
    gl::Ref<gl::SceneObject> destroyedCrate;  // the broken model, inactive until the break
    gl::Ref<gl::SceneObject> Particles;       // the break effect, inactive until the break
    float timeToDestroy = 0.0f;               // seconds from the break to removal, >= 0
    gl::TemplateRef icon;                     // floating icon copied where the crate stood
    float healthToAdd = 0.0f;                 // health points a health crate gives
    float coinsToAdd = 0.0f;                  // unused: a coin crate always gives one coin
    bool isHealth = false;                    // true: health crate; false: coin crate
    // Clips 0 and 1: the break (one of them at random); clip 2: the coin.
    gl::Ref<LocalSoundPlayer> soundPlayer;
    bool isDestroyed = false;

    // Breaks the crate once; later calls do nothing. The stomp calls it directly.
    void OnCreateStepped();

    void onContactBegin(const gl::Contact& contact) override;
    void onContactStay(const gl::Contact& contact) override;

private:
    void touchedBy(const gl::Contact& contact);
};

}  // namespace game
