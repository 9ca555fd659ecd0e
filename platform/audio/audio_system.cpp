/*
 * Keeps a table of playing voices and moves each along its clip by engine time, with the backend
 * as an optional output. play adds a voice and tries to give it a device source; update advances
 * the voices, drops finished ones and then sets the mix gain from the positions just reached.
 * After that, lateUpdate passes on the listener's pose and endOfFrame periodically frees unused
 * uploads. A voice without a source stays in the table, so its timing is the same as that of an
 * audible one.
 */
#include "platform/audio/audio_system.h"

#include "platform/audio/al_backend.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"

#include <algorithm>
#include <cmath>

namespace gl {

namespace {
// A hair of slack so that steps which add up to the length end the sound on that frame.
constexpr double kEndTolerance = 1e-9;
// Unused uploads are looked for this often (frames): cheap, and clips rarely come and go.
constexpr uint64_t kCollectEveryFrames = 600;
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AlBackend> backend) : backend_(std::move(backend)) {}

// Runs before the members are destroyed, so the backend still exists to take its sources back.
AudioSystem::~AudioSystem() {
    for (auto& [id, voice] : voices_) release(voice);
}

std::unique_ptr<AudioSystem> AudioSystem::open(std::string_view deviceName) {
    std::string error;
    auto backend = AlBackend::openDevice(deviceName, error);
    // A failed open still yields a system: it is built around a null backend, which the other
    // methods test for.
    if (!backend) {
        logLine("no sound device: playing silent");
        logNote(concat("Audio: ", error));
    }
    return std::unique_ptr<AudioSystem>(new AudioSystem(std::move(backend)));
}

std::unique_ptr<AudioSystem> AudioSystem::createLoopback(int sampleRate) {
    std::string error;
    auto backend = AlBackend::openLoopback(sampleRate, error);
    if (!backend) logLine(concat("Audio: ", error, "; the game runs silent"));
    return std::unique_ptr<AudioSystem>(new AudioSystem(std::move(backend)));
}

std::unique_ptr<AudioSystem> AudioSystem::createSilent() {
    return std::unique_ptr<AudioSystem>(new AudioSystem(nullptr));
}

int AudioSystem::sampleRate() const {
    return backend_ ? backend_->sampleRate() : 0;
}

std::vector<float> AudioSystem::renderSamples(int frames) {
    if (frames <= 0) return {};
    if (backend_ && !backend_->isLoopback()) return {};
    std::vector<float> out(size_t(frames) * 2, 0.0f);
    if (backend_) backend_->renderStereo(out.data(), frames);
    return out;
}

VoiceSettings AudioSystem::sanitised(const VoiceSettings& wanted, const VoiceSettings& fallback) {
    VoiceSettings s = wanted;
    if (!std::isfinite(s.gain)) {
        logLine(concat("Audio: volume ", s.gain, " refused; kept ", fallback.gain));
        s.gain = fallback.gain;
    }
    // A pitch of 0 would keep a sound from ever reaching its end, and a negative one would move
    // its position backwards.
    if (!std::isfinite(s.pitch) || s.pitch <= 0.0f) {
        logLine(
            concat("Audio: pitch ", s.pitch, " refused (it must be > 0); kept ", fallback.pitch));
        s.pitch = fallback.pitch;
    }
    if (!isFinite(s.position)) s.position = fallback.position;
    return s;
}

VoiceId AudioSystem::play(AudioClipPtr clip, const VoiceSettings& settings, double startedAt) {
    if (!clip) return 0;
    Voice voice;
    voice.settings = sanitised(settings, VoiceSettings{});
    voice.clip = std::move(clip);
    // The first update counts only from here: a sound started at 10.000 and updated at 10.016
    // advances 0.016 s times its pitch, not a whole frame step.
    voice.lastClock = startedAt;
    if (backend_) {
        // The voice is not in the table yet, so it is passed separately and counted once. With 0
        // seconds the recovery factor is 1, so this call can lower the gain but not raise it.
        limitMix(&voice, 0.0);  // turned down before the new sound reaches the mixer
        voice.source = backend_->acquireSource();
        if (voice.source && !backend_->play(voice.source, voice.clip, voice.settings)) {
            backend_->releaseSource(voice.source);
            // The voice is still added below and runs its normal length, only without a source.
            voice.source = 0;
        }
    }
    const VoiceId id = nextVoice_++;
    voices_.emplace(id, std::move(voice));
    return id;
}

void AudioSystem::change(VoiceId id, const VoiceSettings& settings) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second.settings = sanitised(settings, it->second.settings);
    if (backend_) backend_->apply(it->second.source, it->second.settings);
}

void AudioSystem::stop(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    release(it->second);
    voices_.erase(it);
}

bool AudioSystem::isPlaying(VoiceId id) const {
    return voices_.contains(id);
}

double AudioSystem::playbackPosition(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? -1.0 : it->second.position;
}

void AudioSystem::setListener(SceneObject* listener) {
    listener_ = listener;
}

void AudioSystem::release(Voice& voice) {
    if (backend_ && voice.source) backend_->releaseSource(voice.source);
    // Cleared so that a second release cannot return the same source to the pool twice.
    voice.source = 0;
}

void AudioSystem::update(const Time& time) {
    const double clock = time.unscaledTime();
    const double sinceLast = time.unscaledDeltaTime();
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        // The max keeps a sound in place when its last clock lies ahead of this one.
        v.position += std::max(0.0, clock - v.lastClock) * double(v.settings.pitch);
        v.lastClock = clock;
        const double length = v.clip->length();
        if (v.settings.loop) {
            // The remainder keeps the overshoot, so loops do not drift: 2.3 s into a 2 s clip
            // becomes 0.3 s.
            if (v.position >= length) v.position = std::fmod(v.position, length);
            ++it;
        } else if (v.position + kEndTolerance >= length) {
            // The source goes back before the entry that names it is erased. erase returns the
            // next iterator, so this branch does not step on.
            release(v);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    // Done after the loop, so that ended sounds no longer hold the mix down.
    if (backend_) limitMix(nullptr, sinceLast);
}

float AudioSystem::mixPeakAhead(const Voice* extra) const {
    // A bound, not a measure: the peaks are summed as if they fell together. Distance and
    // panning only ever lower a sound, so each adds at most its clip's peak times its volume.
    const auto ahead = [](const Voice& v) {
        if (!v.clip) return 0.0f;
        const float gain = std::clamp(v.settings.gain, 0.0f, 1.0f);
        // Real seconds become clip seconds through the pitch: at pitch 2, the 0.05 s look-ahead
        // covers 0.1 s of the clip.
        const double to = v.position + kMixLookAhead * double(v.settings.pitch);
        float peak = v.clip->peakBetween(v.position, to);
        if (v.settings.loop && to > v.clip->length())  // round into the next pass
            peak = std::max(peak, v.clip->peakBetween(0.0, to - v.clip->length()));
        return gain * peak;
    };
    float sum = extra ? ahead(*extra) : 0.0f;
    // Voices without a source add nothing to the device's mix, so they are left out.
    for (const auto& [id, voice] : voices_)
        if (voice.source) sum += ahead(voice);
    return sum;
}

// Needs a backend; both callers check for one. Two full-scale sounds give a peak of 2, so the gain
// drops at once to 0.89 / 2 = 0.445. Once they have passed, 0.1 s multiplies it by 1000^0.1, about
// 2, bringing it to about 0.89. The min stops the recovery at what the sounds ahead still allow.
void AudioSystem::limitMix(const Voice* extra, double seconds) {
    const float peak = mixPeakAhead(extra);
    const float needed = peak > kMixCeiling ? kMixCeiling / peak : 1.0f;
    float gain = mixGain_;
    if (needed < gain)
        gain = needed;
    else
        gain = std::min(needed, gain * float(std::pow(kMixRecoveryPerSecond, seconds)));
    if (gain == mixGain_) return;
    mixGain_ = gain;
    backend_->setMixGain(gain);
}

void AudioSystem::lateUpdate(const Time&) {
    if (!backend_) return;
    if (SceneObject* ears = listener_.get()) {
        const Transform& t = ears->transform();
        backend_->setListener(t.position(), t.forward(), t.up());
    }
}

void AudioSystem::endOfFrame() {
    // At 60 frames a second, 600 frames are about ten seconds between sweeps.
    if (backend_ && ++framesSinceCollect_ >= kCollectEveryFrames) {
        framesSinceCollect_ = 0;
        backend_->collectUnusedBuffers();
    }
}

}  // namespace gl
