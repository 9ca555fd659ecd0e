/*
 * Plays music on one looping source and effects on another, spilling onto copies of a template
 * while the effect source is busy. Calls that name a clip resolve it through the clip library
 * first. Each copy is timed for destruction by its clip's length and pitch, and the ones made by
 * PlaySfxForcedAdditional are also recorded under an id so they can be stopped early. Separately,
 * a routine drains a queue of sources that callers have already set up.
 */
#include "services/audio_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/content/content_library.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "services/preference_manager.h"

#include <cmath>

namespace game {
namespace {

// How long a clip sounds at a pitch: a lower pitch plays it for longer.
double soundingSeconds(const gl::AudioClip& clip, float pitch) {
    // A 2 s clip at pitch 0.5 sounds for 4 s. A pitch of zero or below falls back to the plain
    // length, which avoids dividing by zero.
    return pitch > 0.0f ? clip.length() / double(pitch) : clip.length();
}

}  // namespace

void destroyAfterSound(gl::SceneObject& object, double seconds) {
    // The timer component lives in the interface folder; it is reached by its registered name.
    const gl::ComponentType* type = gl::ComponentTypes::instance().find("DestroyAfterSeconds");
    const gl::Field* delayField = type ? type->field("delay") : nullptr;
    const gl::Operation* trigger = type ? type->operation("Trigger") : nullptr;
    // The field's kind is checked because the delay is written through a raw float pointer. It is
    // written before Trigger runs, so the timer starts with the new value. If the type, field or
    // operation is missing, the plain delayed destroy below takes over.
    if (delayField && delayField->type.kind == gl::FieldKind::Float && trigger)
        for (const auto& component : object.components())
            if (component->typeName() == "DestroyAfterSeconds" && !component->destroyPending()) {
                *static_cast<float*>(delayField->locate(*component)) = float(seconds);
                (*trigger)(*component, {});
                return;
            }
    object.scene().destroy(object, seconds);
}

void AudioManager::start() {
    additionalsCounter = 0;
    if (!bgMusicClip.empty()) PlayBgMusic();
}

void AudioManager::onDisable() {
    // The drain routine ends with the object hidden; a later queue must start a new one.
    hasQueue = false;
}

float AudioManager::ProduceActualVolume() const {
    // With the defaults this is 1 / 100 * 100 = 1. Nothing is clamped here.
    return globalVolume / 100.0f * volumeOverrideScale;
}

gl::AudioClipPtr AudioManager::resolve(const std::string& name) {
    if (name.empty()) return nullptr;
    auto* library = engine().system<gl::ClipLibrary>();
    if (!library) {
        gl::logLine(gl::concat("AudioManager: no clip library; \"", name, "\" is not played"));
        return nullptr;
    }
    return library->get(name);  // logs an unknown name
}

float AudioManager::choosePitch(bool randomPitch) {
    if (!randomPitch) return 1.0f;
    // An empty list offers no index to draw, so the effect plays at normal pitch instead of being
    // dropped.
    if (possibleRandomPitches.empty()) {
        gl::logLine(
            "AudioManager: a random pitch was asked for but no pitches are listed; 1 is used");
        return 1.0f;
    }
    return possibleRandomPitches[size_t(random().range(0, int(possibleRandomPitches.size())))];
}

void AudioManager::PlayBgMusic() {
    if (PreferenceManager::CanPlayMusic() != 1) return;
    if (!bgmAudioSource) {
        gl::logLine("AudioManager: no music source is wired; no music");
        return;
    }
    gl::AudioClipPtr clip = resolve(bgMusicClip);
    if (!clip) return;
    bgmAudioSource->setVolume(ProduceActualVolume());
    bgmAudioSource->clip = std::move(clip);
    bgmAudioSource->setLoop(true);  // background music runs on until it is stopped
    bgmAudioSource->play();
}

void AudioManager::PlayBgMusic(const std::string& clip) {
    // The name is resolved before the music setting is read, so an unknown name is logged even
    // with music off, unlike in PlaySfx.
    PlayBgMusic(resolve(clip));
}

void AudioManager::PlayBgMusic(gl::AudioClipPtr clip) {
    if (PreferenceManager::CanPlayMusic() != 1) return;
    if (!bgmAudioSource || !clip) {
        gl::logLine("AudioManager: no music source or no clip; no music");
        return;
    }
    // The volume stays as the source has it; the overload without arguments is the one that sets
    // it.
    bgmAudioSource->clip = std::move(clip);
    bgmAudioSource->setLoop(true);
    bgmAudioSource->play();
}

void AudioManager::StopBgm() {
    if (bgmAudioSource) bgmAudioSource->stop();
}

void AudioManager::PlaySfx(const std::string& clip, bool randomPitch) {
    if (PreferenceManager::CanPlaySfx() != 1) return;  // before resolving: no log for a muted name
    PlaySfx(resolve(clip), randomPitch);
}

void AudioManager::PlaySfx(gl::AudioClipPtr clip, bool randomPitch) {
    // Tested again because callers can pass a clip directly, without going through the overload
    // that takes a name.
    if (PreferenceManager::CanPlaySfx() != 1) return;
    if (!clip) return;  // the clip library logged the name
    if (!sfxSource) {
        gl::logLine(gl::concat("AudioManager: no effect source is wired; \"", clip->name(),
                               "\" is not played"));
        return;
    }
    const float pitch = choosePitch(randomPitch);
    if (sfxSource->isPlaying()) {
        playOnExtraSource(clip, pitch);  // not recorded: it ends by itself
        return;
    }
    sfxSource->setVolume(ProduceActualVolume());
    sfxSource->clip = std::move(clip);
    // Set on every play, since the source would otherwise keep the random pitch of the effect
    // before.
    sfxSource->setPitch(pitch);
    sfxSource->play();
}

gl::SceneObject* AudioManager::playOnExtraSource(const gl::AudioClipPtr& clip, float pitch) {
    auto* library = engine().system<gl::ContentLibrary>();
    if (!library || additionOneshotPrefab.empty()) {
        gl::logLine(gl::concat("AudioManager: no extra-source template; \"", clip->name(),
                               "\" is not played"));
        return nullptr;
    }
    gl::SceneObject* copy = library->instantiate(additionOneshotPrefab, additionalsParent.get());
    if (!copy) return nullptr;  // the library logged why
    auto* source = copy->getComponent<gl::AudioSource>();
    if (!source) {
        gl::logLine(gl::concat("AudioManager: the extra-source template \"",
                               additionOneshotPrefab.name, "\" has no AudioSource"));
        // A copy without a source can make no sound and has not been timed yet, so it would stay
        // in the scene if it were not destroyed here.
        engine().scene().destroy(*copy);
        return nullptr;
    }
    source->clip = clip;
    source->setVolume(ProduceActualVolume());
    source->setPitch(pitch);
    source->playOneShot(clip);
    // The pitch is read back from the source, so the lifetime follows the value it really holds.
    destroyAfterSound(*copy, soundingSeconds(*clip, source->pitch()));
    return copy;
}

int AudioManager::PlaySfxForcedAdditional(const std::string& clip, bool randomPitch) {
    return PlaySfxForcedAdditional(resolve(clip), randomPitch);
}

int AudioManager::PlaySfxForcedAdditional(gl::AudioClipPtr clip, bool randomPitch) {
    if (!clip) return 0;
    gl::SceneObject* copy = playOnExtraSource(clip, choosePitch(randomPitch));
    if (!copy) return 0;
    // Raised before use, so the first id is 1 and 0 stays free to mean that nothing played.
    additionalsCounter += 1;
    additionOneshotRecord[additionalsCounter] = copy;
    return additionalsCounter;
}

void AudioManager::StopForcedAddtional(int index) {
    auto it = additionOneshotRecord.find(index);
    // An entry outlives its copy, so the Ref is tested too: an unknown id or a sound that has
    // already ended does nothing.
    if (it == additionOneshotRecord.end() || !it->second) return;
    engine().scene().destroy(*it->second);
}

void AudioManager::StopAllSfx() {
    if (sfxSource) sfxSource->stop();
    if (!additionalsParent) return;
    // Extra copies are found through additionalsParent, under which playOnExtraSource creates
    // them; without it only the main source is stopped. They are gathered into a list first, so
    // the destroy calls do not disturb the search.
    std::vector<gl::AudioSource*> sources;
    additionalsParent->getComponentsInChildren(sources);
    for (auto it = sources.rbegin(); it != sources.rend(); ++it) {
        gl::AudioSource* source = *it;
        // The two owned sources are not extras, wherever content put them.
        if (source == sfxSource.get() || source == bgmAudioSource.get()) continue;
        engine().scene().destroy(source->sceneObject());
    }
}

void AudioManager::PlaySfxWithMetaQueue(gl::AudioSource& source) {
    metaSfxQueue.emplace_back(&source);
    // A running drain reaches the new entry by itself; a second routine would break the spacing
    // between plays.
    if (!hasQueue) startRoutine(drainQueue());
}

gl::Routine AudioManager::drainQueue() {
    hasQueue = true;
    while (!metaSfxQueue.empty()) {
        // The source may have been destroyed while it waited, so the Ref is tested before use. A
        // dead entry still costs one delay.
        gl::Ref<gl::AudioSource> source = metaSfxQueue.front();
        metaSfxQueue.pop_front();
        if (source) {
            source->play();
            gl::SceneObject& object = source->sceneObject();
            // Only objects that carry the timer are destroyed after their sound. The test is
            // needed because destroyAfterSound would destroy an object without one as well, and a
            // queued source may belong to something that must stay.
            const bool hasTimer = [&] {
                for (const auto& c : object.components())
                    if (c->typeName() == "DestroyAfterSeconds") return true;
                return false;
            }();
            if (hasTimer && source->clip)
                destroyAfterSound(object, soundingSeconds(*source->clip, source->pitch()));
        }
        // Also waited after the last entry, so a source queued meanwhile joins this drain. At a
        // delay of 0.01, three sources start at about 0, 0.01 and 0.02 s.
        co_await gl::WaitSeconds{delay};
    }
    hasQueue = false;
}

}  // namespace game
