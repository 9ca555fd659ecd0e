// PNG writing refuses what cannot be a picture and reports a file it cannot write.
#include "platform/render/png_writer.h"
#include "platform/core/log.h"

#include <gtest/gtest.h>
#include <filesystem>

namespace gl {
namespace {

TEST(PngWriter, RefusesMismatchedSizesAndUnwritablePaths) {
    const std::string good =
        (std::filesystem::temp_directory_path() / "giantlegs_png_writer.png").string();
    struct Case {
        std::string path;
        size_t bytes;
        int width, height;
    };
    // A 2 x 2 picture takes 4 bytes a pixel, 16 in all, so 15 is one short. The -2 x -2 case also
    // multiplies out to 16, so comparing byte counts alone would let it through. The last case has
    // a valid picture but no folder to hold it.
    for (const Case& c : {Case{good, 15, 2, 2}, Case{good, 0, 0, 0}, Case{good, 16, -2, -2},
                          Case{"/nonexistent/dir/x.png", 16, 2, 2}}) {
        LogCapture log;
        EXPECT_FALSE(writePng(c.path, std::vector<uint8_t>(c.bytes, 255), c.width, c.height))
            << c.path << " " << c.bytes;
        // Each refusal logs exactly one line, neither silent nor repeated.
        EXPECT_EQ(log.lines().size(), 1u);
    }
    EXPECT_TRUE(writePng(good, std::vector<uint8_t>(16, 255), 2, 2));
    EXPECT_GT(std::filesystem::file_size(good), 8u);
    std::filesystem::remove(good);
}

}  // namespace
}  // namespace gl
