/*
 * Resolves an index or a random group to a clip name and passes that name to the audio manager.
 * The play methods share two steps: find the clip, then look up the manager only if a clip was
 * found. A failure in either step is logged and ends the call without sound.
 */
#include "services/local_sound_player.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "services/audio_manager.h"
#include "services/scene_services.h"

namespace game {
namespace {

// Looked up at each call and never stored, so a missing manager is logged again each time.
AudioManager* registeredAudio(const gl::Component& player) {
    SceneServices* services = sceneServices(player);
    AudioManager* audio = services ? services->audioManager() : nullptr;
    if (!audio) gl::logLine("LocalSoundPlayer: no audio manager in the registry; no sound");
    return audio;
}

}  // namespace

// The result points into clips and is valid only until that vector changes. With three clips, 0 to
// 2 succeed, while -1 and 3 log and give null.
const std::string* LocalSoundPlayer::clipAt(int index) const {
    if (index >= 0 && size_t(index) < clips.size()) return &clips[size_t(index)];
    gl::logLine(gl::concat("LocalSoundPlayer on \"", sceneObject().name(), "\": no clip ", index,
                           " of ", clips.size()));
    return nullptr;
}

const std::string* LocalSoundPlayer::randomClipOf(int randomGroupIndex) {
    // The bounds tests must come before the group is indexed, and the empty test ensures that the
    // draw below has at least one clip to choose from.
    if (randomGroupIndex < 0 || size_t(randomGroupIndex) >= randomGroupedClips.size() ||
        randomGroupedClips[size_t(randomGroupIndex)].clipList.empty()) {
        gl::logLine(gl::concat("LocalSoundPlayer on \"", sceneObject().name(),
                               "\": no clip in group ", randomGroupIndex));
        return nullptr;
    }
    const auto& group = randomGroupedClips[size_t(randomGroupIndex)].clipList;
    // Relies on range() leaving out its upper bound: a group of three passes 0 and 3 and needs 0,
    // 1 or 2 back.
    return &group[size_t(random().range(0, int(group.size())))];
}

void LocalSoundPlayer::PlaySfx(int index, bool randomizePitch) {
    const std::string* clip = clipAt(index);
    // With no clip the registry is not asked, so a bad index logs one line rather than two.
    AudioManager* audio = clip ? registeredAudio(*this) : nullptr;
    if (audio) audio->PlaySfx(*clip, randomizePitch);
}

void LocalSoundPlayer::PlayRandomedSfx(int randomGroupIndex, bool randomizePitch) {
    const std::string* clip = randomClipOf(randomGroupIndex);
    AudioManager* audio = clip ? registeredAudio(*this) : nullptr;
    if (audio) audio->PlaySfx(*clip, randomizePitch);
}

int LocalSoundPlayer::PlaySfxForcedAdditional(int index, bool randomizePitch) {
    const std::string* clip = clipAt(index);
    AudioManager* audio = clip ? registeredAudio(*this) : nullptr;
    return audio ? audio->PlaySfxForcedAdditional(*clip, randomizePitch) : 0;
}

int LocalSoundPlayer::PlayRandomedSfxForcedAdditional(int randomGroupIndex, bool randomizePitch) {
    const std::string* clip = randomClipOf(randomGroupIndex);
    AudioManager* audio = clip ? registeredAudio(*this) : nullptr;
    return audio ? audio->PlaySfxForcedAdditional(*clip, randomizePitch) : 0;
}

void LocalSoundPlayer::PlayBgm(int index) {
    const std::string* clip = clipAt(index);
    AudioManager* audio = clip ? registeredAudio(*this) : nullptr;
    if (audio) audio->PlayBgMusic(*clip);
}

void LocalSoundPlayer::StopBgm() {
    if (AudioManager* audio = registeredAudio(*this)) audio->StopBgm();
}

}  // namespace game
