#pragma once
// A chest of the bonus level. Opening it credits the coins the level dealt to it at once, pops
// one icon per coin over the next 1.5 s, uses up a saved key and tells the level, which ends a
// round after every third chest or the last.
// The stomp does not open chests: only a foot (or OnCreateStepped) does.
#include "platform/core/component_types.h"
#include "world/breakable.h"

namespace game {

class BonusChest : public Breakable {
public:
    // destroyedCrate: the opened model, may be absent. timeToDestroy: pops still due when the
    // chest goes are skipped. soundPlayer: clips 0 and 1 the opening (one at random, then clip 1
    // again); clip 2 each coin pop.
    gl::TemplateRef icon;  // coin icon, one copy per coin
    int coinsToAdd = 0;    // dealt by the level one frame after it starts

    // The latest a coin pops after the opening, in seconds.
    static constexpr float kCoinPopSpan = 1.5f;
    // The most icons one chest pops; a larger deal is still credited in full.
    static constexpr int kMostCoinPops = 100;

protected:
    void breakOpen() override;
    std::string_view who() const override { return "BonusChest"; }

private:
    void popCoin();
};

}  // namespace game
