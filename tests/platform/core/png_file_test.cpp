// The one PNG encoder: pictures come back as they went in, and what cannot be a picture, or a
// file that cannot be written, is refused and reported.
#include "platform/core/png_file.h"
#include "platform/core/log.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace gl {
namespace {

// A 3x2 picture whose every pixel differs, so a flipped row or a wrong stride shows.
std::vector<uint8_t> testPicture() {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 6; ++i)
        rgba.insert(rgba.end(),
                    {uint8_t(i * 40), uint8_t(255 - i * 40), uint8_t(i), uint8_t(i * 50)});
    return rgba;
}

std::vector<uint8_t> decode(const std::string& png, int& w, int& h) {
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                                            int(png.size()), &w, &h, &channels, 4);
    if (!pixels) return {};
    std::vector<uint8_t> out(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
    return out;
}

TEST(PngFile, WritesThePixelsItIsGiven) {
    const auto path = std::filesystem::temp_directory_path() / "giantlegs_png_file.png";
    ASSERT_TRUE(writePng(path, testPicture(), 3, 2));
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(path);
    int w = 0, h = 0;
    EXPECT_EQ(decode(bytes.str(), w, h), testPicture());
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
}

TEST(PngFile, RefusesMismatchedSizesAndUnwritablePaths) {
    const auto good = std::filesystem::temp_directory_path() / "giantlegs_png_refused.png";
    struct Case {
        std::filesystem::path path;
        size_t bytes;
        int width, height;
    };
    for (const Case& c : {Case{good, 15, 2, 2}, Case{good, 0, 0, 0}, Case{good, 16, -2, -2},
                          Case{good, size_t(kLargestPngSide + 1) * 4, kLargestPngSide + 1, 1},
                          Case{"/nonexistent/dir/x.png", 16, 2, 2}}) {
        SCOPED_TRACE(c.path.string() + " " + std::to_string(c.bytes));
        LogCapture log;
        EXPECT_FALSE(writePng(c.path, std::vector<uint8_t>(c.bytes, 255), c.width, c.height));
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_FALSE(std::filesystem::exists(c.path));
    }
    std::string problem;
    EXPECT_FALSE(encodePng(std::vector<uint8_t>(15, 0), 2, 2, problem));
    EXPECT_EQ(problem, "15 bytes do not make 2x2 RGBA pixels");
}

}  // namespace
}  // namespace gl
