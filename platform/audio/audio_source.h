#pragma once
// A sound emitter on a scene object: one main sound (clip, volume, pitch, loop) plus any number
// of overlapping one-shots. Needs an AudioSystem in the engine; without one it logs once and
// stays quiet.
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/component.h"

#include <vector>

namespace gl {

class AudioSource : public Component {
public:
    // Tuning (set by content or code; changes apply at once to what is playing).
    AudioClipPtr clip;
    bool playOnAwake = false;  // start `clip` whenever the component is enabled

    float volume() const { return volume_; }
    void setVolume(float volume);  // 0..1, clamped; non-finite refused (logged)
    float pitch() const { return pitch_; }
    // Playback speed factor, 0.01..4 (clamped); non-finite refused (logged). Pitch 2 plays an
    // octave up and ends in half the clip's length.
    void setPitch(float pitch);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    // Off: heard unpanned wherever the object is (menus, music, effects). On: placed at the
    // object's world position relative to the audio system's listener.
    bool spatial() const { return spatial_; }
    void setSpatial(bool spatial);

    // Starts `clip` from its beginning, cutting the main sound (not the one-shots).
    void play();
    // `oneShot` once at volume × volumeScale, on top of whatever plays; it ignores `loop`.
    void playOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);
    // Stops the main sound and every one-shot.
    void stop();
    // True while the main sound or any one-shot is still playing.
    bool isPlaying() const;

protected:
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    AudioSystem* audio();
    VoiceSettings settings(float volumeScale, bool looping) const;
    void applySettings();

    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool spatial_ = false;
    AudioSystem* audio_ = nullptr;
    bool missingSystemLogged_ = false;
    VoiceId main_ = 0;
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };
    std::vector<OneShot> oneShots_;
};

// Registers AudioSource and its operations ("Play", "Stop") for content bindings.
void registerAudioComponentTypes();

}  // namespace gl
