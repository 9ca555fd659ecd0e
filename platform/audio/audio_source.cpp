/*
 * Keeps the voices of one scene object in step with its volume, pitch, loop and spatial settings.
 * play() and playOneShot() look up the audio system and store the voice ids it returns; the
 * setters and lateUpdate() then push fresh settings to those voices through applySettings(). A
 * main voice of 0 means there is none. Disabling the component stops everything it started.
 */
#include "platform/audio/audio_source.h"

#include "platform/core/component_types.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

#include <algorithm>
#include <cmath>

namespace gl {

namespace {
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 4.0f;
}  // namespace

// Looks the system up on first need and keeps the pointer. While none is found, each call tries
// again, so a system added later is picked up; only the log line is limited to one.
AudioSystem* AudioSource::audio() {
    if (!audio_) audio_ = engine().system<AudioSystem>();
    if (!audio_ && !missingSystemLogged_) {
        logLine(concat("Audio source on ", sceneObject().name(),
                       ": the engine has no audio system; it stays quiet"));
        missingSystemLogged_ = true;
    }
    return audio_;
}

VoiceSettings AudioSource::settings(float volumeScale, bool looping) const {
    VoiceSettings s;
    // Volume 0.5 with a one-shot scale of 0.6 gives a gain of 0.3; the main sound passes a scale
    // of 1.
    s.gain = volume_ * volumeScale;
    s.pitch = pitch_;
    s.loop = looping;
    s.spatial = spatial_;
    if (spatial_) s.position = transform().position();
    return s;
}

void AudioSource::setVolume(float volume) {
    // Checked first because clamp would let NaN through into the stored volume.
    if (!std::isfinite(volume)) {
        logLine(concat("Audio source on ", sceneObject().name(), ": volume ", volume, " refused"));
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    applySettings();
}

void AudioSource::setPitch(float pitch) {
    if (!std::isfinite(pitch)) {
        logLine(concat("Audio source on ", sceneObject().name(), ": pitch ", pitch, " refused"));
        return;
    }
    pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
    applySettings();
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    applySettings();
}

void AudioSource::setSpatial(bool spatial) {
    spatial_ = spatial;
    applySettings();
}

void AudioSource::applySettings() {
    if (!audio_) return;  // nothing can be playing before the system was first found
    if (main_) audio_->change(main_, settings(1.0f, loop_));
    for (const OneShot& shot : oneShots_)
        audio_->change(shot.voice, settings(shot.volumeScale, false));
}

void AudioSource::play() {
    AudioSystem* system = audio();
    if (!system) return;
    // The old sound is cut before the clip is checked, so playing with no clip still silences it.
    if (main_) system->stop(main_);
    main_ = 0;
    if (!clip) {
        logLine(concat("Audio source on ", sceneObject().name(), ": play with no clip"));
        return;
    }
    main_ = system->play(clip, settings(1.0f, loop_), time().unscaledTime());
}

void AudioSource::playOneShot(AudioClipPtr oneShot, float volumeScale) {
    AudioSystem* system = audio();
    if (!system) return;
    if (!oneShot) {
        logLine(concat("Audio source on ", sceneObject().name(), ": one-shot with no clip"));
        return;
    }
    if (!std::isfinite(volumeScale)) volumeScale = 1.0f;
    volumeScale = std::max(0.0f, volumeScale);
    // Forgets finished one-shots before adding another; otherwise the list would grow with every
    // sound until stop().
    std::erase_if(oneShots_, [system](const OneShot& s) { return !system->isPlaying(s.voice); });
    const VoiceId voice =
        system->play(std::move(oneShot), settings(volumeScale, false), time().unscaledTime());
    // The scale is kept beside the voice, since applySettings() needs it to recompute the gain
    // when the volume changes.
    oneShots_.push_back({voice, volumeScale});
}

// Uses the stored pointer rather than audio(), so disabling a source that never played neither
// searches for a system nor logs.
void AudioSource::stop() {
    if (!audio_) return;
    if (main_) audio_->stop(main_);
    main_ = 0;
    for (const OneShot& shot : oneShots_) audio_->stop(shot.voice);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    if (!audio_) return false;
    if (main_ && audio_->isPlaying(main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [this](const OneShot& s) { return audio_->isPlaying(s.voice); });
}

void AudioSource::onEnable() {
    // Testing the clip here keeps an empty source from logging each time it is enabled.
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::lateUpdate() {
    // Spatial sounds follow their object; unpanned ones need nothing per frame.
    if (spatial_ && audio_ && (main_ || !oneShots_.empty())) applySettings();
}

void registerAudioComponentTypes() {
    ComponentTypes::instance()
        .define<AudioSource>("AudioSource")
        .operation("Play", &AudioSource::play)
        .operation("Stop", &AudioSource::stop);
}

}  // namespace gl
