/*
 * Checks that the pixel buffer matches its stated size, then hands it to stb_image_write.
 */
#include "platform/render/png_writer.h"

#include "platform/core/log.h"

#include <stb_image_write.h>

namespace gl {

bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    // Widening to size_t before multiplying avoids int overflow, and an exact match keeps the
    // encoder from reading past the vector.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        logLine(concat("PNG ", path, ": ", rgba.size(), " bytes do not make ", width, "x", height,
                       " RGBA pixels"));
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        logLine(concat("PNG ", path, ": could not write the file"));
        return false;
    }
    return true;
}

}  // namespace gl
