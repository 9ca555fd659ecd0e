#pragma once
// The scene's sound service: one source for music, one main source for effects, and short-lived
// extra sources (copies of a template) whenever the main one is busy, so overlapping effects do
// not cut each other off. The music and effect settings gate what starts; what already plays is
// left alone. Clips are named as content names them (the clip library resolves them).
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/component_types.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace gl {
class AudioSource;
class SceneObject;
}  // namespace gl

namespace game {

class AudioManager : public gl::Component {
public:
    float globalVolume = 1.0f;                 // divided by 100, then times volumeOverrideScale
    std::vector<float> possibleRandomPitches;  // pitch factors a random pitch is drawn from
    float volumeOverrideScale = 100.0f;
    std::string bgMusicClip;  // may be empty: no music
    std::string AlienCry;     // played by the level-end camera move
    gl::Ref<gl::AudioSource> bgmAudioSource;
    gl::Ref<gl::AudioSource> sfxSource;
    gl::Ref<gl::SceneObject> additionalsParent;
    // An object with an AudioSource and a DestroyAfterSeconds (set to wait for a trigger).
    gl::TemplateRef additionOneshotPrefab;
    std::map<int, gl::Ref<gl::SceneObject>> additionOneshotRecord;
    int additionalsCounter = 0;  // last id handed out
    std::deque<gl::Ref<gl::AudioSource>> metaSfxQueue;
    bool hasQueue = false;  // the queue's drain runs
    float delay = 0.01f;    // s between two plays of the queue

    void start() override;
    void onDisable() override;

    void PlayBgMusic();
    void PlayBgMusic(const std::string& clip);
    void PlayBgMusic(gl::AudioClipPtr clip);
    void StopBgm();
    void PlaySfx(const std::string& clip, bool randomPitch);
    void PlaySfx(gl::AudioClipPtr clip, bool randomPitch);
    // Plays on a new extra source whatever the setting and the main source; the id (1, 2, ...)
    // stops it early. 0 when nothing could be played.
    int PlaySfxForcedAdditional(const std::string& clip, bool randomPitch);
    int PlaySfxForcedAdditional(gl::AudioClipPtr clip, bool randomPitch);
    void StopForcedAddtional(int index);
    void StopAllSfx();
    // Starts already configured sources one after another, `delay` apart.
    void PlaySfxWithMetaQueue(gl::AudioSource& source);
    float ProduceActualVolume() const;

private:
    gl::AudioClipPtr resolve(const std::string& name);
    float choosePitch(bool randomPitch);
    gl::SceneObject* playOnExtraSource(const gl::AudioClipPtr& clip, float pitch);
    gl::Routine drainQueue();
};

// Hands `object` to its DestroyAfterSeconds with `seconds` as the delay and triggers it; an
// object without one is destroyed after `seconds` all the same, so no copy outlives its sound.
void destroyAfterSound(gl::SceneObject& object, double seconds);

}  // namespace game
