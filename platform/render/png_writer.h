#pragma once
// Writes RGBA pixels (top row first, 4 bytes a pixel) to a PNG file. False, with a log line,
// when the size does not match the data or the file cannot be written.
#include <cstdint>
#include <string>
#include <vector>

namespace gl {

bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace gl
