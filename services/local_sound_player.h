#pragma once
// The sounds of one object: clips by index and groups of clips of which one is drawn at random.
// It hands the chosen clip to the scene's AudioManager, found through the registry at each call.
#include "platform/core/component.h"
#include "services/listed_clips.h"

#include <string>
#include <vector>

namespace game {

class AudioManager;

class LocalSoundPlayer : public gl::Component {
public:
    std::vector<std::string> clips;
    std::vector<ListedClips> randomGroupedClips;

    void PlaySfx(int index, bool randomizePitch);
    void PlayRandomedSfx(int randomGroupIndex, bool randomizePitch);
    // The AudioManager's id of the extra source, or 0 when nothing was played.
    int PlaySfxForcedAdditional(int index, bool randomizePitch);
    int PlayRandomedSfxForcedAdditional(int randomGroupIndex, bool randomizePitch);
    void PlayBgm(int index);
    void StopBgm();

private:
    const std::string* clipAt(int index) const;
    const std::string* randomClipOf(int randomGroupIndex);
};

}  // namespace game
