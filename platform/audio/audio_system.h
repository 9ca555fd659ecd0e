#pragma once
// The engine's sound: one output device and every sound playing on it. Playback time is kept
// here, from the engine's real (unscaled) frame steps, whether or not a device exists, so a
// sound is "playing" for exactly its length divided by its pitch with a sound card, without
// one, and through the loopback device. Sounds keep playing at time scale 0 (the tutorial's
// pause), as a device plays in real time.
#include "platform/audio/audio_clip.h"
#include "platform/audio/voice_settings.h"
#include "platform/core/engine_system.h"
#include "platform/core/object.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gl {

class AlBackend;
class SceneObject;

using VoiceId = uint64_t;  // 0 names no sound

class AudioSystem final : public EngineSystem {
public:
    // The named device (empty: the system default). Without one it logs a line and runs silent.
    static std::unique_ptr<AudioSystem> open(std::string_view deviceName = {});
    // A device that mixes only when renderSamples is called (tests, offline capture). If the
    // sound library has no loopback support it logs a line and runs silent.
    static std::unique_ptr<AudioSystem> createLoopback(int sampleRate);
    // No device at all, by choice.
    static std::unique_ptr<AudioSystem> createSilent();
    ~AudioSystem() override;

    bool hasDevice() const { return backend_ != nullptr; }
    // Loopback only: the next `frames` stereo frames of the mix, interleaved left/right.
    // Silent systems return zeros; other devices mix on their own and return nothing.
    std::vector<float> renderSamples(int frames);
    int sampleRate() const;

    // Sounds. Settings with a non-finite or non-positive pitch, or a non-finite gain, are
    // refused with a log line and the previous (or default) value kept.
    // `startedAt` is the engine's real time (Time::unscaledTime) at the moment of the call: the
    // frame loop's phases run before and after this system's update, and only the caller knows
    // which part of the current frame step is already behind the sound.
    VoiceId play(AudioClipPtr clip, const VoiceSettings& settings, double startedAt);
    void change(VoiceId voice, const VoiceSettings& settings);
    void stop(VoiceId voice);
    bool isPlaying(VoiceId voice) const;
    // Seconds into the clip (at its own rate), or -1 for a sound that is not playing.
    double playbackPosition(VoiceId voice) const;
    size_t playingCount() const { return voices_.size(); }

    // The mix's own limiter. Each sound's clip tells how loud it gets next; when the sounds
    // playing together could pass kMixCeiling, the whole mix is turned down at once, before a
    // new sound is heard, and comes back up by kMixRecoveryPerSecond once they have passed. A
    // sound on its own plays at its full volume.
    static constexpr float kMixCeiling = 0.89f;              // about -1 dB below full scale
    static constexpr double kMixLookAhead = 0.05;            // real seconds of sound looked into
    static constexpr double kMixRecoveryPerSecond = 1000.0;  // gain factor a second (60 dB/s)
    float mixGain() const { return mixGain_; }

    // The ears of spatial sounds; without a listener they are heard from the world origin.
    void setListener(SceneObject* listener);

    void update(const Time& time) override;
    void lateUpdate(const Time& time) override;
    void endOfFrame() override;

private:
    explicit AudioSystem(std::unique_ptr<AlBackend> backend);
    static VoiceSettings sanitised(const VoiceSettings& wanted, const VoiceSettings& fallback);

    struct Voice {
        AudioClipPtr clip;
        VoiceSettings settings;
        double position = 0.0;   // seconds into the clip
        double lastClock = 0.0;  // real time of the last advance (or of the start)
        uint32_t source = 0;     // 0: tracked only (no device, or the device ran out)
    };
    void release(Voice& voice);
    // The most the playing sounds (and `extra`, about to start) can add up to over the look-ahead.
    float mixPeakAhead(const Voice* extra) const;
    // Lowers the mix gain at once where the sounds ahead need it; otherwise lets it recover
    // over `seconds`.
    void limitMix(const Voice* extra, double seconds);

    std::unique_ptr<AlBackend> backend_;
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId nextVoice_ = 1;
    Ref<SceneObject> listener_;
    uint64_t framesSinceCollect_ = 0;
    float mixGain_ = 1.0f;
};

}  // namespace gl
