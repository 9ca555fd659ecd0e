#pragma once
// A chest of the bonus level. Opening it credits the coins the level dealt to it at once, pops
// one icon per coin over the next 1.5 s, uses up a saved key and tells the level, which ends a
// round after every third chest or the last.
#include "platform/core/component.h"
#include "platform/core/component_types.h"
#include "platform/core/object.h"

namespace gl {
class SceneObject;
}

namespace game {

class LocalSoundPlayer;

class BonusChest : public gl::Component {
public:
    gl::Ref<gl::SceneObject> destroyedCrate;  // the opened model; may be absent
    gl::Ref<gl::SceneObject> Particles;       // the opening effect
    // Seconds from opening to removal, >= 0; pops still due when it goes are skipped.
    float timeToDestroy = 0.0f;
    gl::TemplateRef icon;  // coin icon, one copy per coin
    int coinsToAdd = 0;    // dealt by the level one frame after it starts
    // Clips 0 and 1: the opening (one at random, then clip 1 again); clip 2: each coin pop.
    gl::Ref<LocalSoundPlayer> soundPlayer;
    bool isDestroyed = false;

    // The latest a coin pops after the opening, in seconds.
    static constexpr float kCoinPopSpan = 1.5f;
    // The most icons one chest pops; a larger deal is still credited in full.
    static constexpr int kMostCoinPops = 100;

    // Opens the chest once; later calls do nothing.
    void OnCreateStepped();

    void onContactBegin(const gl::Contact& contact) override;
    void onContactStay(const gl::Contact& contact) override;

private:
    void touchedBy(const gl::Contact& contact);
    void popCoin();
};

}  // namespace game
