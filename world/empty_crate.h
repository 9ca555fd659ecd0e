#pragma once
// A box on the path that breaks with a sound and an effect and gives nothing; a foot or the
// stomp breaks it.
#include "legs/stomp_target.h"
#include "world/breakable.h"

namespace game {

class EmptyCrate : public Breakable, public StompTarget {
public:
    // soundPlayer: one of all its clips plays at the break.

    void OnStomped() override { OnCreateStepped(); }

protected:
    void breakOpen() override;
    std::string_view who() const override { return "EmptyCrate"; }
};

}  // namespace game
