/*
 * Reads a whole sound file into memory and passes the bytes to the WAV or Ogg reader chosen by the
 * path's ending.
 */
#include "platform/audio/audio_file.h"
#include "platform/core/log.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <vector>

namespace gl {

namespace {
// Lower-cases its own copy of the text, so "A.WAV" matches ".wav"; the suffix itself must be given
// in lower case. The unsigned char matters, as tolower() is undefined for negative values.
bool endsWith(std::string text, std::string_view suffix) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text.size() >= suffix.size() && text.ends_with(suffix);
}
}  // namespace

AudioClipPtr loadAudioFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logLine(concat(path, ": cannot be opened"));
        return nullptr;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (endsWith(path, ".wav")) return readWav(bytes, path);
    if (endsWith(path, ".ogg")) return readOgg(bytes, path);
    logLine(concat(path, ": unknown sound file type (.wav or .ogg)"));
    return nullptr;
}

}  // namespace gl
