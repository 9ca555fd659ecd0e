/*
 * Plays the break of a crate without content, reporting it to analytics first.
 */
#include "world/empty_crate.h"

#include "platform/core/random.h"
#include "services/local_sound_player.h"
#include "world/box_breaking.h"

namespace game {

void EmptyCrate::breakOpen() {
    box_breaking::sendBoxEvent(*this, "Empty");
    // With 3 clips the index is 0, 1 or 2; with none, the crate still breaks silently.
    if (const int clips = int(soundPlayer->clips.size()); clips > 0)
        soundPlayer->PlaySfx(random().range(0, clips), true);
    else
        box_breaking::logProblem(*this, who(), "soundPlayer has no clips; no break sound");
    showBroken(false);
}

}  // namespace game
