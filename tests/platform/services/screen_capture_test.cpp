/*
 * Checks that a requested screenshot is written as a PNG in the data folder when the engine
 * finishes a frame, and that bad names and bad pictures write nothing. A request is only noted;
 * engine.step() then makes the capture system ask its pixel source for RGBA bytes and a size and
 * save them. The tests supply the source themselves, so no window is needed. The same name rules
 * guard request, exists and remove.
 */
#include "platform/services/screen_capture.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/data_folder.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

namespace gl {
namespace {

// A 3x2 picture whose every pixel differs, so a flipped or shifted write shows.
std::vector<uint8_t> testPicture() {
    std::vector<uint8_t> rgba;
    // Pixel i is (40i, 255 - 40i, i, 255), from (0, 255, 0, 255) to (200, 55, 5, 255), so no
    // channel value overflows a byte.
    for (int i = 0; i < 6; ++i)
        rgba.insert(rgba.end(), {uint8_t(i * 40), uint8_t(255 - i * 40), uint8_t(i), 255});
    return rgba;
}

// Runs a real engine with the capture system added to it. The engine owns the system, so the
// capture pointer is good for as long as the engine lives. The data folder is declared before the
// engine and therefore outlives it.
class ScreenCaptureTest : public ::testing::Test {
protected:
    ScreenCaptureTest() : data(temp / "data") {
        capture = &engine.addSystem(std::make_unique<ScreenCapture>(data));
    }
    void useTestPicture() {
        capture->setPixelSource([this](std::vector<uint8_t>& rgba, int& w, int& h) {
            // Counting the calls shows whether a frame tried to capture at all, even when no file
            // results.
            ++sourceCalls;
            rgba = testPicture();
            w = 3;
            h = 2;
            return true;
        });
    }
    test_support::TempFolder temp;
    DataFolder data;
    Engine engine;
    ScreenCapture* capture = nullptr;
    int sourceCalls = 0;
    LogCapture log;
};

TEST_F(ScreenCaptureTest, WritesThePictureAtTheEndOfTheFrame) {
    useTestPicture();
    ASSERT_TRUE(capture->request("LoomwiseMasterpiece.png"));
    EXPECT_FALSE(capture->exists("LoomwiseMasterpiece.png"));  // not before the frame is drawn
    engine.step(1.0 / 60);
    ASSERT_TRUE(capture->exists("LoomwiseMasterpiece.png"));

    const std::string png = test_support::readFile(data.path() / "LoomwiseMasterpiece.png");
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                                            int(png.size()), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    // 24 bytes is 3 x 2 pixels of 4 channels. PNG is lossless, so the bytes must match exactly.
    EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 24), testPicture());
    stbi_image_free(pixels);

    // Later frames do not write again, and delete works.
    engine.step(1.0 / 60);
    // One request is good for one frame; the second step must not ask for pixels again.
    EXPECT_EQ(sourceCalls, 1);
    EXPECT_TRUE(capture->remove("LoomwiseMasterpiece.png"));
    EXPECT_FALSE(capture->exists("LoomwiseMasterpiece.png"));
    // Removing a picture that is already gone returns false but is no error, as the empty log
    // below shows.
    EXPECT_FALSE(capture->remove("LoomwiseMasterpiece.png"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ScreenCaptureTest, NamesThatLeaveTheFolderOrAreNotPicturesAreRefused) {
    useTestPicture();
    // Files a refused name could reach, each of which must survive.
    std::filesystem::create_directories(data.path() / "sub");
    test_support::writeFile(temp / "outside.png", "keep");
    test_support::writeFile(data.path() / "prefs.json", "keep");
    test_support::writeFile(data.path() / "sub" / "inner.png", "keep");

    // Some names leave the folder, while others stay inside but are no plain picture name:
    // prefs.json has the wrong ending and ".png" has nothing before it. The NUL name is given its
    // length, 8, so that its ending is not cut off.
    const std::string names[] = {
        "../outside.png",
        "sub/inner.png",
        "/tmp/absolute.png",
        "..",
        ".",
        "",
        "prefs.json",
        "a\\b.png",
        "line\nbreak.png",
        std::string("nul\0.png", 8),
        ".png",
        std::string(300, 'x') + ".png",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        log.clear();
        EXPECT_FALSE(capture->request(name));
        EXPECT_FALSE(capture->exists(name));
        EXPECT_FALSE(capture->remove(name));
        // One line from each of the three calls above, so no refusal is silent.
        EXPECT_EQ(log.lines().size(), 3u);
    }
    engine.step(1.0 / 60);
    // A refused request must not be queued for the next frame.
    EXPECT_EQ(sourceCalls, 0);
    EXPECT_EQ(test_support::readFile(temp / "outside.png"), "keep");
    EXPECT_EQ(test_support::readFile(data.path() / "prefs.json"), "keep");
    EXPECT_EQ(test_support::readFile(data.path() / "sub" / "inner.png"), "keep");
    EXPECT_FALSE(std::filesystem::exists("/tmp/absolute.png"));
}

TEST_F(ScreenCaptureTest, HeadlessWithoutASourceLogsOnceAndWritesNothing) {
    capture->request("a.png");
    engine.step(1.0 / 60);
    capture->request("b.png");
    engine.step(1.0 / 60);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_FALSE(capture->exists("a.png"));
    EXPECT_FALSE(capture->exists("b.png"));
    // A request that could not be met is dropped, not kept for later frames.
    EXPECT_FALSE(capture->pending());
}

TEST_F(ScreenCaptureTest, PictureThatDoesNotMatchItsSizeIsNotWritten) {
    struct Case {
        int w, h;
        size_t bytes;
    };
    // The first row is one byte short of 3 * 2 * 4 = 24. In the others the byte count agrees with
    // the size, so the sides need checks of their own: -3 * -2 * 4 is also 24, and 100000 * 1 * 4
    // is 400000.
    const Case cases[] = {{3, 2, 23}, {0, 2, 0}, {-3, -2, 24}, {100000, 1, 400000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.w) + "x" + ::testing::PrintToString(c.h));
        log.clear();
        capture->setPixelSource([c](std::vector<uint8_t>& rgba, int& w, int& h) {
            rgba.assign(c.bytes, 0);
            w = c.w;
            h = c.h;
            return true;
        });
        capture->request("shot.png");
        engine.step(1.0 / 60);
        EXPECT_FALSE(capture->exists("shot.png"));
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

}  // namespace
}  // namespace gl
