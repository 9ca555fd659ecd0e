#pragma once
// PNG pictures from RGBA pixels (4 bytes a pixel, the top row first). The one PNG encoder of the
// engine: the renderer's screenshot and the screen capture service both write through it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace gl {

// Pixels; beyond any screen, so a source that gives nonsense is caught before encoding.
inline constexpr int kLargestPngSide = 16384;

// The bytes of a PNG file, or nullopt with what is wrong in `problem` (nothing is logged: the
// caller says what the picture was).
std::optional<std::string> encodePng(std::span<const uint8_t> rgba, int width, int height,
                                     std::string& problem);

// Encodes and writes a file. False, with a log line, when the size does not match the data or
// the file cannot be written.
bool writePng(const std::filesystem::path& path, std::span<const uint8_t> rgba, int width,
              int height);

}  // namespace gl
