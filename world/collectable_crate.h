#pragma once
// A box on the path that a foot or the stomp breaks: a coin crate adds one coin to the saved
// bank, a health crate heals the legs.
#include "legs/stomp_target.h"
#include "platform/core/component_types.h"
#include "world/breakable.h"

namespace game {

class CollectableCrate : public Breakable, public StompTarget {
public:
    gl::TemplateRef icon;      // floating icon copied where the crate stood
    float healthToAdd = 0.0f;  // health points a health crate gives
    float coinsToAdd = 0.0f;   // unused: a coin crate always gives one coin
    bool isHealth = false;     // true: health crate; false: coin crate
    // soundPlayer: clips 0 and 1 the break (one of them at random); clip 2 the coin.

    void OnStomped() override { OnCreateStepped(); }

protected:
    void breakOpen() override;
    std::string_view who() const override { return "CollectableCrate"; }
};

}  // namespace game
