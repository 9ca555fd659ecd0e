#include "platform/audio/al_backend.h"

#include "platform/core/log.h"

#include <AL/al.h>
#include <AL/alc.h>
// The loopback device (tests read the mix) is an extension of the desktop's sound library; the
// browser's has none, and there the loopback is refused like any other missing extension.
#if __has_include(<AL/alext.h>)
#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#define GIANTLEGS_AL_LOOPBACK 1
#endif

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gl {

namespace {

// While a device opens, the sound library and the system's sound layers below it print their
// own diagnostics straight to stderr (a machine without a sound card gets a dozen lines); the
// game says in one line of its own what came of it, so their output is dropped meanwhile.
class QuietStderr {
public:
    // Redirects the descriptor itself, which also catches libraries that bypass the C++ streams.
    // This is process-wide: other threads' stderr output is dropped too while the object lives.
    // Flushing first lets earlier text out, and if either descriptor cannot be had, stderr stays
    // as it was.
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        // Text still buffered has to go to /dev/null before the restore, or it would show up
        // afterwards.
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

ALCdevice* asDevice(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* asContext(void* p) {
    return static_cast<ALCcontext*>(p);
}

// The device mixes 16-bit data everywhere; float uploads would need an extension.
std::vector<int16_t> toPcm16(const std::vector<float>& samples) {
    // Clamping before scaling keeps each result within -32767..32767; unclamped, 1.5 would scale
    // to 49151, too large for int16_t. 0.5 becomes 16384.
    std::vector<int16_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), [](float s) {
        return int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return out;
}

}  // namespace

std::unique_ptr<AlBackend> AlBackend::openDevice(std::string_view deviceName, std::string& error) {
    const std::string name(deviceName);
    ALCdevice* device = nullptr;
    {
        QuietStderr quiet;
        device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    }
    if (!device) {
        error = name.empty() ? "the default sound device did not open"
                             : concat("the sound device \"", name, "\" did not open");
        return nullptr;
    }
    // The audio system keeps the mix below full scale; the library's own limiter is the
    // backstop for the few milliseconds its gain changes take to fade in (float outputs skip it
    // unless asked). A library without it gets a plain context.
#ifdef ALC_OUTPUT_LIMITER_SOFT
    const ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
#else
    const ALCint* attributes = nullptr;  // the browser's sound library: the mix's own headroom
#endif
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) context = alcCreateContext(device, nullptr);
    if (!context) {
        alcCloseDevice(device);
        error = "the sound device gave no mixing context";
        return nullptr;
    }
    std::unique_ptr<AlBackend> backend(new AlBackend());
    backend->device_ = device;
    backend->context_ = context;
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    backend->sampleRate_ = rate;
    backend->makeCurrent();
    return backend;
}

std::unique_ptr<AlBackend> AlBackend::openLoopback(int sampleRate, std::string& error) {
    if (sampleRate < AudioClip::kMinSampleRate || sampleRate > AudioClip::kMaxSampleRate) {
        error = concat("loopback sample rate ", sampleRate, " Hz is out of range");
        return nullptr;
    }
#ifndef GIANTLEGS_AL_LOOPBACK
    error = "the sound library has no loopback device";
    return nullptr;
#else
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "the sound library has no loopback device";
        return nullptr;
    }
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device) {
        error = "the loopback device did not open";
        return nullptr;
    }
    if (!alcIsRenderFormatSupportedSOFT(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        error = concat("the loopback device cannot mix float stereo at ", sampleRate, " Hz");
        return nullptr;
    }
    // No HRTF and no limiter: tests read the mix and expect plain gains.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        error = "the loopback device gave no mixing context";
        return nullptr;
    }
    std::unique_ptr<AlBackend> backend(new AlBackend());
    backend->device_ = device;
    backend->context_ = context;
    backend->loopback_ = true;
    backend->sampleRate_ = sampleRate;
    backend->makeCurrent();
    return backend;
#endif
}

// Tears down from the inside out: sources, buffers, context, device. OpenAL refuses to delete a
// buffer that a source still holds, so every source, pooled or in use, is stopped and detached
// first. If the context cannot be made current, the deletions are skipped, as they would act on
// whichever context is.
AlBackend::~AlBackend() {
    if (makeCurrent()) {
        for (uint32_t s : allSources_) {
            ALuint id = s;
            alSourceStop(id);
            alSourcei(id, AL_BUFFER, 0);
            alDeleteSources(1, &id);
        }
        for (auto& [clipId, entry] : buffers_) {
            ALuint id = entry.buffer;
            alDeleteBuffers(1, &id);
        }
    }
    // A context must not be current while it is destroyed; one belonging to another backend is
    // left in place.
    if (alcGetCurrentContext() == asContext(context_)) alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(asContext(context_));
    if (device_) alcCloseDevice(asDevice(device_));
}

// Several engines (tests) may each own a device; OpenAL calls go to the current context.
bool AlBackend::makeCurrent() {
    if (alcGetCurrentContext() == asContext(context_)) return true;
    return alcMakeContextCurrent(asContext(context_)) == ALC_TRUE;
}

// Takes the most recently released source if there is one and generates a new one otherwise, so
// the pool grows to the largest number used at once.
uint32_t AlBackend::acquireSource() {
    if (!makeCurrent()) return 0;
    if (!freeSources_.empty()) {
        uint32_t s = freeSources_.back();
        freeSources_.pop_back();
        return s;
    }
    // Clears an error left by an earlier call, so the check below judges alGenSources() alone.
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR || id == 0) {
        if (!sourceLimitLogged_) {
            logLine("Audio: the sound device has no more voices; further sounds play silent");
            sourceLimitLogged_ = true;
        }
        return 0;
    }
    // Sources stay listed here even while released, since the destructor deletes from this list.
    allSources_.push_back(id);
    return id;
}

// The source is kept allocated, but detached so that it no longer pins its buffer. Release each
// acquired source once: a second release would put the id in the pool twice and hand it to two
// users.
void AlBackend::releaseSource(uint32_t source) {
    if (source == 0 || !makeCurrent()) return;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    freeSources_.push_back(source);
}

// Expects the context to be current, which play() sees to. The cache key is the clip's id rather
// than its address, because an address can be reused by a later clip while an id cannot.
uint32_t AlBackend::upload(const AudioClipPtr& clip) {
    if (auto it = buffers_.find(clip->id()); it != buffers_.end()) return it->second.buffer;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const std::vector<int16_t> pcm = toPcm16(clip->samples());
    alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 ALsizei(pcm.size() * sizeof(int16_t)), clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        logLine(concat("Audio: clip \"", clip->name(), "\" could not be uploaded"));
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // The entry holds the clip weakly, so being cached does not keep it alive.
    buffers_[clip->id()] = Upload{clip, buffer};
    return buffer;
}

bool AlBackend::play(uint32_t source, const AudioClipPtr& clip, const VoiceSettings& settings) {
    if (source == 0 || !clip || !makeCurrent()) return false;
    const uint32_t buffer = upload(clip);
    if (buffer == 0) return false;
    // OpenAL rejects a buffer change on a playing source, so it stops first. The settings go in
    // before the start, so the first samples already have the right gain, pitch and place.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, ALint(buffer));
    apply(source, settings);
    alSourcePlay(source);
    return true;
}

void AlBackend::apply(uint32_t source, const VoiceSettings& settings) {
    if (source == 0 || !makeCurrent()) return;
    // OpenAL refuses a negative gain and would keep the previous one.
    alSourcef(source, AL_GAIN, std::max(0.0f, settings.gain));
    alSourcef(source, AL_PITCH, settings.pitch);
    alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    if (settings.spatial) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        // The same z flip as in setListener(): an object at z = 5 is placed at -5.
        alSource3f(source, AL_POSITION, settings.position.x, settings.position.y,
                   -settings.position.z);
    } else {
        // Relative to the listener at its own position: heard centred, at full gain.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
}

void AlBackend::setListener(const Vec3& position, const Vec3& forward, const Vec3& up) {
    if (!makeCurrent()) return;
    // OpenAL's forward is -z in a right-handed frame; our +z forward with +x right is
    // left-handed, so the z axis flips on the way in.
    const float orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
}

void AlBackend::setMixGain(float gain) {
    if (!makeCurrent()) return;
    alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
}

void AlBackend::renderStereo(float* out, int frames) {
    if (!loopback_ || frames <= 0 || !makeCurrent()) return;
#ifdef GIANTLEGS_AL_LOOPBACK
    alcRenderSamplesSOFT(asDevice(device_), out, frames);
#else
    (void)out;
#endif
}

void AlBackend::collectUnusedBuffers() {
    if (!makeCurrent()) return;
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            ALuint id = it->second.buffer;
            alDeleteBuffers(1, &id);
            // erase() returns the following entry, so the loop steps by hand only past entries it
            // keeps.
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace gl
