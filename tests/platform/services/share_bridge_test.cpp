/*
 * Checks how a picture and its text are shared through two bridges with the same shareImage call.
 * One records the Android calls for a share, or only logs when told it is off a device; the other
 * copies picture and text into a pictures folder. The outcome comes back in a ShareResult, which
 * the tests hold against the recorded calls, the log or the saved files. The desktop fixture fixes
 * the clock and points XDG_PICTURES_DIR into a temporary folder. The last test covers a separate
 * show and hide counter.
 */
#include "platform/services/recording_share_bridge.h"

#include "platform/core/log.h"
#include "platform/services/activity_indicator.h"
#include "platform/services/desktop_share_bridge.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <regex>

namespace gl {
namespace {

TEST(ShareBridge, OnADeviceRunsTheIntentCallsInOrder) {
    RecordingShareBridge bridge(true);
    EXPECT_TRUE(bridge.shareImage("/data/giantlegs/shot.png", "看看我的腿!", "Giant Legs").shared);
    // Objects are known by number: the intent is 1, the parsed address 2, the chooser 3. So the
    // list shows that the picture is attached to the intent and that the chooser, not the bare
    // intent, is started. The vectors are compared whole, so an extra, missing or moved call
    // fails.
    const std::vector<std::string> expected = {
        "newIntent() -> 1",
        "staticString(android.content.Intent.ACTION_SEND) -> android.intent.action.SEND",
        "setAction(1, android.intent.action.SEND)",
        "parseUri(file:///data/giantlegs/shot.png) -> 2",
        "staticString(android.content.Intent.EXTRA_STREAM) -> android.intent.extra.STREAM",
        "putExtra(1, android.intent.extra.STREAM, object 2)",
        "setType(1, image/png)",
        "staticString(android.content.Intent.EXTRA_TEXT) -> android.intent.extra.TEXT",
        "putExtra(1, android.intent.extra.TEXT, \"看看我的腿!\")",
        "createChooser(1, \"Giant Legs\") -> 3",
        "startActivity(3)",
    };
    EXPECT_EQ(bridge.calls(), expected);
}

TEST(ShareBridge, OffADeviceCallsNothingAndLogsWhatItWouldShare) {
    LogCapture log;
    RecordingShareBridge fake(false);
    const ShareResult result = fake.shareImage("/x/shot.png", "hi", "t");
    EXPECT_FALSE(result.shared);
    EXPECT_FALSE(result.problem.empty());
    EXPECT_TRUE(fake.calls().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("/x/shot.png"));
}

class DesktopShareTest : public ::testing::Test {
protected:
    DesktopShareTest() { test_support::writeFile(temp / "shot.png", "\x89PNG picture bytes"); }

    // Every share of the test at the same second, so names must not collide.
    static std::chrono::system_clock::time_point fixedTime() {
        return std::chrono::system_clock::from_time_t(1'700'000'000);
    }
    ShareResult share(const std::string& text = "看看我的腿!") {
        return bridge.shareImage((temp / "shot.png").string(), text, "t");
    }

    test_support::TempFolder temp;
    // Members are built in this order and destroyed in reverse: temp must exist before its path
    // goes into the variable, and the old value is back before the folder goes. The c_str() of a
    // temporary path is enough, as setenv copies the string.
    test_support::ScopedEnv pictures{"XDG_PICTURES_DIR", (temp / "Pictures").c_str()};
    DesktopShareBridge bridge{fixedTime};
    LogCapture log;
};

TEST_F(DesktopShareTest, SavesThePictureAndItsTextUnderATimeStampedName) {
    const ShareResult first = share();
    ASSERT_TRUE(first.shared) << first.problem;
    const std::filesystem::path saved = first.savedPath;
    EXPECT_EQ(saved.parent_path(), temp / "Pictures" / "GiantLegs");
    EXPECT_TRUE(
        std::regex_match(saved.filename().string(), std::regex(R"(GiantLegs-\d{8}-\d{6}\.png)")))
        << saved;
    EXPECT_EQ(test_support::readFile(saved), "\x89PNG picture bytes");
    std::filesystem::path note = saved;
    // replace_extension changes note itself, so from here on it names the .txt file, which is read
    // again after the second share. The bridge adds the final newline.
    EXPECT_EQ(test_support::readFile(note.replace_extension(".txt")), "看看我的腿!\n");
    EXPECT_TRUE(log.contains(saved.string()));

    // The same second again: a new name, the first share left as it was.
    const ShareResult second = share("again");
    ASSERT_TRUE(second.shared) << second.problem;
    EXPECT_NE(second.savedPath, first.savedPath);
    EXPECT_EQ(std::filesystem::path(second.savedPath).stem(), saved.stem().string() + "-2");
    EXPECT_EQ(test_support::readFile(note), "看看我的腿!\n");
}

TEST_F(DesktopShareTest, AFailedSaveIsReportedAndLeavesNothingBehind) {
    // A file where the folder must go.
    std::filesystem::create_directories(temp / "Pictures");
    test_support::writeFile(temp / "Pictures" / "GiantLegs", "in the way");
    const ShareResult blocked = share();
    EXPECT_FALSE(blocked.shared);
    EXPECT_TRUE(blocked.savedPath.empty());
    EXPECT_FALSE(blocked.problem.empty());
    EXPECT_TRUE(log.contains("GiantLegs"));

    std::filesystem::remove(temp / "Pictures" / "GiantLegs");
    std::filesystem::remove(temp / "shot.png");
    const ShareResult noPicture = share();
    EXPECT_FALSE(noPicture.shared);
    // The failed share still created its folder; is_empty would throw if there were none.
    EXPECT_TRUE(std::filesystem::is_empty(temp / "Pictures" / "GiantLegs"));

    // Reading a pipe in the picture's place would wait for a writer for ever.
    ASSERT_EQ(::mkfifo((temp / "shot.png").c_str(), 0644), 0);
    const ShareResult pipe = share();
    EXPECT_FALSE(pipe.shared);
    EXPECT_NE(pipe.problem.find("named pipe"), std::string::npos) << pipe.problem;
    EXPECT_TRUE(std::filesystem::is_empty(temp / "Pictures" / "GiantLegs"));
}

TEST(DesktopShareBridge, PicturesFolderFollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // A null pointer means the variable is unset. Both variables are set or cleared for every
    // case, so the real environment cannot leak in.
    const Case cases[] = {
        {"/pics", "/home/p", "/pics"},
        {"relative/pics", "/home/p", "/home/p/Pictures"},  // a relative XDG path is ignored
        {nullptr, "/home/p", "/home/p/Pictures"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        test_support::ScopedEnv xdg("XDG_PICTURES_DIR", c.xdg);
        test_support::ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DesktopShareBridge::picturesFolder(), std::filesystem::path(c.expected))
            << (c.xdg ? c.xdg : "(none)");
    }
}

TEST(ActivityIndicator, KeepsItsStyleAndCountsEachShowing) {
    ActivityIndicator indicator;
    indicator.setStyle(ActivityIndicator::Style::Large);
    indicator.show();
    indicator.show();  // already up: still one showing
    EXPECT_TRUE(indicator.showing());
    indicator.hide();
    EXPECT_FALSE(indicator.showing());
    indicator.show();
    // Three show() calls make two showings, as the second came while the indicator was up.
    EXPECT_EQ(indicator.timesShown(), 2);
    EXPECT_EQ(indicator.style(), ActivityIndicator::Style::Large);
}

}  // namespace
}  // namespace gl
