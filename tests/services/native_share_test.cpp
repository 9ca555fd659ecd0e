// Sharing a screenshot: the capture, the wait for its file, the share sheet 2 s later, the
// guard against a second share, the leftover picture and a capture that never comes.
#include "tests/state/game_state_fixture.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/services/activity_indicator.h"
#include "platform/services/recording_share_bridge.h"
#include "platform/services/screen_capture.h"
#include "platform/ui/text.h"
#include "services/native_share.h"
#include "tests/platform/services/temp_folder.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace game::test {
namespace {

namespace fs = std::filesystem;
using gl::test_support::readFile;
using gl::test_support::writeFile;

constexpr double kFrame = 0.02;

class NativeShareTest : public GameStateTest {
protected:
    NativeShareTest() {
        share = &addObjectWith<NativeShare>("Share");
        share->ShareMessage = "看看我的腿!";
        engine_.run(1, kFrame);
    }

    // The renderer's part: a 1x1 picture each time the capture asks.
    void drawFrames() {
        gameEngine_.services().capture->setPixelSource(
            [this](std::vector<uint8_t>& rgba, int& w, int& h) {
                ++pictures;
                rgba = {10, 20, 30, 255};
                w = h = 1;
                return true;
            });
    }
    void onDevice() { gameEngine_.services().share = &device; }
    void run(double seconds) { engine_.run(int(seconds / kFrame + 0.5), kFrame); }
    fs::path shot() const { return gameEngine_.folder() / "LoomwiseMasterpiece.png"; }
    int count(const std::string& prefix) const {
        return int(std::count_if(device.calls().begin(), device.calls().end(),
                                 [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }
    gl::ActivityIndicator& indicator() { return *gameEngine_.services().activity; }
    void press() {
        share->ShowLoading();
        share->Share();
    }

    NativeShare* share = nullptr;
    gl::RecordingShareBridge device{true};
    int pictures = 0;
    gl::LogCapture log;
};

TEST_F(NativeShareTest, CapturesWaitsForTheFileThenOpensTheChooserTwoSecondsLater) {
    drawFrames();
    onDevice();
    press();
    EXPECT_TRUE(share->isProcessing);
    EXPECT_TRUE(indicator().showing());
    EXPECT_EQ(indicator().style(), gl::ActivityIndicator::Style::Large);
    EXPECT_TRUE(log.contains("No old file found"));
    EXPECT_FALSE(fs::exists(shot()));  // written at the end of the frame, not by the call

    run(0.5);  // the poll finds the file
    EXPECT_TRUE(fs::exists(shot()));
    run(1.9);  // but the chooser waits 2 s from then
    EXPECT_EQ(count("startActivity"), 0);
    EXPECT_TRUE(share->isProcessing);

    run(0.2);
    EXPECT_EQ(count("startActivity"), 1);
    const std::string address = "parseUri(file://" + shot().string() + ")";
    EXPECT_EQ(count(address), 1);
    EXPECT_EQ(count("putExtra(1, android.intent.extra.TEXT, \"看看我的腿!\")"), 1);
    EXPECT_EQ(count("createChooser(1, \"" + NativeShare::kProductName + "\")"), 1);
    EXPECT_FALSE(share->isProcessing);
    EXPECT_FALSE(indicator().showing());
    EXPECT_TRUE(fs::exists(shot()));  // kept until the next share replaces it
}

TEST_F(NativeShareTest, ASecondPressWhileSharingDoesNothingAndTheNextOneWorks) {
    drawFrames();
    onDevice();
    press();
    run(1.0);
    press();  // under way: no second capture, no second chooser
    run(3.0);
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(count("startActivity"), 1);

    press();  // done: a new share
    run(3.0);
    EXPECT_EQ(pictures, 2);
    EXPECT_EQ(count("startActivity"), 2);
}

TEST_F(NativeShareTest, AnOldScreenshotIsDeletedBeforeTheNewCapture) {
    drawFrames();
    onDevice();
    writeFile(shot(), "an old picture");
    press();
    EXPECT_TRUE(log.contains("old file found .. deleting"));
    // Gone at once, so the poll that ran in the same call saw no file and waits for the new one.
    EXPECT_FALSE(fs::exists(shot()));
    EXPECT_TRUE(log.contains("No file found"));
    run(3.0);
    EXPECT_EQ(count("startActivity"), 1);
    EXPECT_EQ(readFile(shot()).substr(1, 3), "PNG");
}

TEST_F(NativeShareTest, ACaptureThatNeverComesIsGivenUpAfterTenRealSeconds) {
    // Headless: nothing draws, so the capture is never written. Paused game time must not
    // hold the wait up either: the limit is real time.
    onDevice();
    engine_.time().setTimeScale(0.0f);
    press();
    run(9.9);
    EXPECT_TRUE(share->isProcessing);
    EXPECT_TRUE(indicator().showing());
    run(0.2);
    EXPECT_FALSE(share->isProcessing);
    EXPECT_FALSE(indicator().showing());
    EXPECT_TRUE(log.contains("was not written within 10 s"));
    EXPECT_EQ(count("startActivity"), 0);

    // The button works again.
    engine_.time().setTimeScale(1.0f);
    drawFrames();
    press();
    run(3.0);
    EXPECT_EQ(count("startActivity"), 1);
}

TEST_F(NativeShareTest, ANameTheCaptureRefusesEndsTheShareAtOnce) {
    onDevice();
    share->ScreenshotName = "../outside.png";
    press();
    EXPECT_FALSE(share->isProcessing);
    EXPECT_FALSE(indicator().showing());
    EXPECT_TRUE(log.contains("the share is given up"));
}

TEST_F(NativeShareTest, OnTheDesktopThePictureLandsInThePicturesFolderAndAToastSaysWhere) {
    gl::test_support::TempFolder pictures;
    gl::test_support::ScopedEnv env("XDG_PICTURES_DIR", pictures.path().c_str());
    gl::SceneObject& toast = engine_.scene().createObject("Toast");
    gl::Text& text = engine_.scene().createObject("Text", &toast).addComponent<gl::Text>();
    share->toast = gl::Ref<gl::SceneObject>(&toast);
    share->toastText = gl::Ref<gl::Text>(&text);
    drawFrames();
    press();
    run(3.0);
    ASSERT_TRUE(fs::is_directory(pictures / "GiantLegs"));
    std::vector<fs::path> saved;
    for (const auto& entry : fs::directory_iterator(pictures / "GiantLegs"))
        saved.push_back(entry.path());
    std::sort(saved.begin(), saved.end());
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].extension(), ".png");
    EXPECT_EQ(readFile(saved[0]), readFile(shot()));
    EXPECT_EQ(readFile(saved[1]), "看看我的腿!\n");
    EXPECT_TRUE(toast.activeSelf());
    EXPECT_EQ(text.text(), "已保存: " + saved[0].string());
    EXPECT_FALSE(share->isProcessing);

    run(NativeShare::kToastSeconds);
    EXPECT_FALSE(toast.activeSelf());
}

TEST_F(NativeShareTest, OnTheDesktopAFailedSaveSaysSo) {
    gl::test_support::TempFolder pictures;
    writeFile(pictures / "GiantLegs", "a file in the folder's place");
    gl::test_support::ScopedEnv env("XDG_PICTURES_DIR", pictures.path().c_str());
    gl::SceneObject& toast = engine_.scene().createObject("Toast");
    gl::Text& text = toast.addComponent<gl::Text>();
    share->toast = gl::Ref<gl::SceneObject>(&toast);
    share->toastText = gl::Ref<gl::Text>(&text);
    drawFrames();
    press();
    run(3.0);
    EXPECT_EQ(text.text(), "保存失败");
    EXPECT_FALSE(share->isProcessing);
}

}  // namespace
}  // namespace game::test
