#include "platform/audio/audio_file.h"
#include "platform/core/log.h"

#include <cstdlib>
#include <limits>

#if GL_AUDIO_HAS_VORBIS
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>
#endif

namespace gl {

bool oggSupported() {
    return GL_AUDIO_HAS_VORBIS != 0;
}

AudioClipPtr readOgg(std::span<const uint8_t> bytes, const std::string& name) {
#if GL_AUDIO_HAS_VORBIS
    if (bytes.empty() || bytes.size() > size_t(std::numeric_limits<int>::max())) {
        logLine(concat(name, ": not an Ogg Vorbis file"));
        return nullptr;
    }
    int channels = 0;
    int sampleRate = 0;
    short* decoded = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), int(bytes.size()), &channels, &sampleRate, &decoded);
    if (frames <= 0 || !decoded) {
        std::free(decoded);
        logLine(concat(name, ": not a readable Ogg Vorbis file"));
        return nullptr;
    }
    AudioClipPtr clip =
        AudioClip::fromPcm16(std::span<const int16_t>(decoded, size_t(frames) * size_t(channels)),
                             channels, sampleRate, name);
    std::free(decoded);
    return clip;
#else
    (void)bytes;
    logLine(concat(name, ": this build cannot read Ogg Vorbis"));
    return nullptr;
#endif
}

}  // namespace gl
