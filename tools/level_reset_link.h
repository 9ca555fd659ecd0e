#pragma once
// The game's level reset as the tools hear it. The tools use no other game folder, so the
// program points `event` at the game's own level-reset event when it builds its engine
// (app/game_engine.cpp). Left null, the tools' lines hear no reset.
#include "platform/core/event.h"

namespace game {

struct LevelResetLink {
    static gl::Event<>* event;
};

}  // namespace game
