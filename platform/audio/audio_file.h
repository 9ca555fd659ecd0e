#pragma once
// Sound files into clips. Every reader returns null and logs "<name>: <what is wrong>" for a
// damaged, truncated or unsupported file; none of them throws or crashes on bad bytes.
#include "platform/audio/audio_clip.h"

#include <cstdint>
#include <span>
#include <string>

namespace gl {

// RIFF/WAVE: integer PCM of 8, 16, 24 or 32 bits, or 32/64-bit float; mono or stereo; the
// extensible header too. A data chunk cut short keeps the frames that are there (logged).
AudioClipPtr readWav(std::span<const uint8_t> bytes, const std::string& name);
// Ogg Vorbis through libvorbisfile: mono or stereo, at most ten minutes, chained streams only
// when every link keeps the first one's channels and rate. Damaged pages inside the stream are
// skipped (logged); a damaged header refuses the file.
AudioClipPtr readOgg(std::span<const uint8_t> bytes, const std::string& name);

// By extension (.wav, .ogg); the clip is named after the path.
AudioClipPtr loadAudioFile(const std::string& path);

}  // namespace gl
