#pragma once
// The only place that talks to OpenAL: one device and context, a pool of sources and a cache
// of uploaded clips. Internal to platform/audio; the rest of the engine sees AudioSystem.
#include "platform/audio/audio_clip.h"
#include "platform/audio/voice_settings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gl {

class AlBackend {
public:
    // Null with `error` filled when the device cannot be opened. An empty name is the
    // system's default device.
    static std::unique_ptr<AlBackend> openDevice(std::string_view deviceName, std::string& error);
    // A device that mixes only when asked (renderStereo), at `sampleRate` Hz.
    static std::unique_ptr<AlBackend> openLoopback(int sampleRate, std::string& error);
    ~AlBackend();
    AlBackend(const AlBackend&) = delete;
    AlBackend& operator=(const AlBackend&) = delete;

    bool isLoopback() const { return loopback_; }
    int sampleRate() const { return sampleRate_; }

    // A source from the pool, or 0 when the device has no more.
    uint32_t acquireSource();
    void releaseSource(uint32_t source);  // stops it and returns it to the pool
    // Starts `clip` from its beginning on `source`; false when the clip could not be uploaded.
    bool play(uint32_t source, const AudioClipPtr& clip, const VoiceSettings& settings);
    void apply(uint32_t source, const VoiceSettings& settings);
    void setListener(const Vec3& position, const Vec3& forward, const Vec3& up);
    // A gain over the whole mix (0..1).
    void setMixGain(float gain);

    // Loopback only: mixes `frames` stereo frames into `out` (2 * frames floats).
    void renderStereo(float* out, int frames);
    // Deletes the uploads of clips nobody holds any more.
    void collectUnusedBuffers();
    size_t uploadedBufferCount() const { return buffers_.size(); }

private:
    AlBackend() = default;
    bool makeCurrent();
    uint32_t upload(const AudioClipPtr& clip);

    struct Upload {
        std::weak_ptr<const AudioClip> clip;
        uint32_t buffer = 0;
    };
    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    bool loopback_ = false;
    int sampleRate_ = 0;
    std::vector<uint32_t> freeSources_;
    std::vector<uint32_t> allSources_;
    std::unordered_map<uint64_t, Upload> buffers_;
    bool sourceLimitLogged_ = false;
};

}  // namespace gl
