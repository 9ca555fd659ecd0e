#pragma once
// The window's size, spot and fullscreen, remembered between runs in a small JSON file in the
// data folder. A file that is damaged or holds nonsense is reported with one line and ignored:
// the window opens at its default place, and the next save replaces the file. What is not a
// plain file (a named pipe, a link to a device) is reported the same way without being waited
// on or read, and is never replaced.
#include "platform/render/window.h"

#include <filesystem>
#include <optional>
#include <string>

namespace gl::app {

// Sizes and spots beyond these are not a window anyone had (points).
inline constexpr int kLargestWindowSide = 16384;
inline constexpr int kFarthestWindowSpot = 65536;

// The remembered placement; none on a first run or (with a log line) a damaged file.
std::optional<WindowPlacement> loadWindowState(const std::filesystem::path& file);
// Replaces the file crash-safely; false (logged) when it cannot be written.
bool saveWindowState(const std::filesystem::path& file, const WindowPlacement& placement);

// The placement in a file's text, or none with what is wrong in `problem`.
std::optional<WindowPlacement> parseWindowState(const std::string& text, std::string& problem);

}  // namespace gl::app
