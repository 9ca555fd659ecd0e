#pragma once
// Reading one of the small files the program keeps in its data folder (preferences, the
// window's placement) without trusting what stands in its place. Only a plain file is read, a
// symbolic link being followed to one; a named pipe, a device or a folder is refused without
// waiting on it, and a file larger than the caller's cap is refused before any of it is read,
// so a link to an endless device cannot fill memory.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace gl {

struct SmallFileRead {
    enum class Outcome { Read, Missing, Refused };
    Outcome outcome = Outcome::Missing;
    std::string text;     // Read: the whole file
    std::string problem;  // Refused: what is wrong, to follow the file's name in a log line
};

SmallFileRead readSmallFile(const std::filesystem::path& file, size_t maxBytes);

// "a folder", "a named pipe", "a device", ... for a stat mode that is not a plain file's.
std::string kindOfFile(mode_t mode);

}  // namespace gl
