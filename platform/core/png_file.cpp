/*
 * Encodes RGBA pixels to a PNG in memory and can write the result to disk. The stb encoder hands
 * its output to appendBytes, which collects it in the string passed as context. encodePng only
 * reports a failure to its caller; writePng adds the path and logs it.
 */
#include "platform/core/png_file.h"

#include "platform/core/log.h"

#include <stb_image_write.h>

#include <fstream>

namespace gl {

namespace {

void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

}  // namespace

std::optional<std::string> encodePng(std::span<const uint8_t> rgba, int width, int height,
                                     std::string& problem) {
    // The sides are checked before they are multiplied, so the product stays within 16384 * 16384
    // * 4, or 2^30. A 2x2 picture needs exactly 16 bytes.
    if (width <= 0 || height <= 0 || width > kLargestPngSide || height > kLargestPngSide ||
        rgba.size() != size_t(width) * size_t(height) * 4) {
        problem = concat(rgba.size(), " bytes do not make ", width, "x", height, " RGBA pixels");
        return std::nullopt;
    }
    std::string png;
    if (!stbi_write_png_to_func(appendBytes, &png, width, height, 4, rgba.data(), width * 4)) {
        problem = "PNG encoding failed";
        return std::nullopt;
    }
    return png;
}

bool writePng(const std::filesystem::path& path, std::span<const uint8_t> rgba, int width,
              int height) {
    std::string problem;
    const std::optional<std::string> png = encodePng(rgba, width, height, problem);
    if (!png) {
        logLine(concat("PNG ", path.string(), ": ", problem));
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(png->data(), std::streamsize(png->size()));
    // Closing flushes the buffer, so a write that fails only then is still caught by the test
    // below.
    out.close();
    if (!out) {
        logLine(concat("PNG ", path.string(), ": could not write the file"));
        return false;
    }
    return true;
}

}  // namespace gl
