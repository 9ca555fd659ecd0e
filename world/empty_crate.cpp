#include "world/empty_crate.h"

#include "platform/core/random.h"
#include "services/local_sound_player.h"
#include "world/box_breaking.h"

namespace game {

void EmptyCrate::breakOpen() {
    box_breaking::sendBoxEvent(*this, "Empty");
    if (const int clips = box_breaking::clipCount(*this, who(), soundPlayer); clips > 0)
        box_breaking::playClip(*this, who(), soundPlayer, random().range(0, clips), true);
    else if (soundPlayer)
        box_breaking::logProblem(*this, who(), "soundPlayer has no clips; no break sound");
    showBroken(false);
}

}  // namespace game
