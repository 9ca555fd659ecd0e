#include "platform/audio/audio_file.h"
#include "platform/core/log.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace gl {

namespace {

// What a file may ask of us before it is refused. Header fields and granule positions are the
// file's word, not ours: nothing is sized from them, the decoded length is counted as it grows.
constexpr size_t kMaxFileBytes = size_t(64) << 20;  // bytes of compressed input
constexpr double kMaxSeconds = 600.0;               // decoded length, seconds
constexpr int kChunkFrames = 4096;                  // frames asked of the decoder per call

// The decoder reads the bytes through these callbacks, never from a file of its own.
struct MemoryStream {
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

size_t readBytes(void* into, size_t size, size_t count, void* source) {
    auto* stream = static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    const size_t left = stream->bytes.size() - stream->at;
    const size_t items = std::min(count, left / size);
    std::memcpy(into, stream->bytes.data() + stream->at, items * size);
    stream->at += items * size;
    return items;
}

int seekBytes(void* source, ogg_int64_t offset, int whence) {
    auto* stream = static_cast<MemoryStream*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR)
        base = ogg_int64_t(stream->at);
    else if (whence == SEEK_END)
        base = ogg_int64_t(stream->bytes.size());
    else if (whence != SEEK_SET)
        return -1;
    if (offset < -base || offset > ogg_int64_t(stream->bytes.size()) - base) return -1;
    stream->at = size_t(base + offset);
    return 0;
}

long tellBytes(void* source) {
    return long(static_cast<MemoryStream*>(source)->at);
}

const char* openProblem(int code) {
    switch (code) {
        case OV_ENOTVORBIS:
            return "not an Ogg Vorbis file";
        case OV_EVERSION:
            return "unsupported Vorbis version";
        case OV_EBADHEADER:
            return "damaged Vorbis header";
        default:
            return "not a readable Ogg Vorbis file";
    }
}

AudioClipPtr fail(const std::string& name, std::string_view why) {
    logLine(concat(name, ": ", why));
    return nullptr;
}

}  // namespace

AudioClipPtr readOgg(std::span<const uint8_t> bytes, const std::string& name) {
    if (bytes.empty()) return fail(name, "not an Ogg Vorbis file");
    if (bytes.size() > kMaxFileBytes)
        return fail(name, concat("file of ", bytes.size(), " bytes is larger than the ",
                                 kMaxFileBytes, " a sound may be"));

    MemoryStream stream{bytes};
    const ov_callbacks callbacks{readBytes, seekBytes, nullptr, tellBytes};
    OggVorbis_File file;
    if (const int opened = ov_open_callbacks(&stream, &file, nullptr, 0, callbacks); opened != 0)
        return fail(name, openProblem(opened));
    // From here on ov_clear releases what the decoder holds, whichever way we leave.
    struct Closer {
        OggVorbis_File* file;
        ~Closer() { ov_clear(file); }
    } closer{&file};

    const vorbis_info* info = ov_info(&file, 0);
    if (!info) return fail(name, "no Vorbis stream");
    const int channels = info->channels;
    const long rate = info->rate;
    if (channels != 1 && channels != 2)
        return fail(name, concat(channels, " channels (only mono and stereo play)"));
    if (rate < AudioClip::kMinSampleRate || rate > AudioClip::kMaxSampleRate)
        return fail(name, concat("sample rate ", rate, " Hz is outside ", AudioClip::kMinSampleRate,
                                 "..", AudioClip::kMaxSampleRate));
    const size_t maxFrames = size_t(kMaxSeconds * double(rate));

    std::vector<float> samples;
    bool skippedDamage = false;
    for (;;) {
        float** planes = nullptr;
        int link = 0;
        const long frames = ov_read_float(&file, &planes, kChunkFrames, &link);
        if (frames == 0) break;
        if (frames == OV_HOLE) {
            // A damaged or missing page inside the stream: what follows still plays.
            skippedDamage = true;
            continue;
        }
        if (frames < 0) return fail(name, "damaged Vorbis data");
        const vorbis_info* linkInfo = ov_info(&file, link);
        if (!linkInfo || linkInfo->channels != channels || linkInfo->rate != rate)
            return fail(name, "chained streams change channels or sample rate");
        if (samples.size() / size_t(channels) + size_t(frames) > maxFrames)
            return fail(name, concat("longer than ", kMaxSeconds, " s"));
        for (long i = 0; i < frames; ++i)
            for (int c = 0; c < channels; ++c) samples.push_back(planes[c][i]);
    }
    if (skippedDamage) logLine(concat(name, ": damaged Vorbis pages skipped"));
    if (samples.empty()) return fail(name, "no sound data");
    return AudioClip::fromFloat(samples, channels, int(rate), name);
}

}  // namespace gl
