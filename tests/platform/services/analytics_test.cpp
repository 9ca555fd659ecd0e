/*
 * Checks the local analytics recorder, which writes each call as one JSON line to a file and keeps
 * the same records in memory. The tests make calls on the recorder, then read the file back and
 * compare it with what calls() holds. They cover the callbacks given to initialize, recording when
 * initialisation fails, values and text that could spoil the file, and appending across instances.
 * Each test works in its own temporary folder, so no record carries over from one test to another.
 */
#include "platform/services/analytics.h"

#include "platform/core/log.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace gl {
namespace {

using nlohmann::json;

// A line that is not complete JSON makes the parser throw, which fails the test, so reading the
// file also proves that each line stands on its own.
std::vector<json> linesOf(const std::filesystem::path& file) {
    std::vector<json> out;
    std::istringstream in(test_support::readFile(file));
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

TEST(LocalAnalytics, InitialisesCallsBackAndRecordsEachCallAsOneLine) {
    test_support::TempFolder folder;
    LocalAnalytics sdk(folder / "analytics.jsonl");
    EXPECT_FALSE(sdk.isInitialized());

    bool initializedWhenCalledBack = false;
    std::vector<bool> visibility;
    // The callback samples the state at the moment it runs: the recorder must already count as
    // initialised by then, since a game may start logging from inside it.
    sdk.initialize([&] { initializedWhenCalledBack = sdk.isInitialized(); },
                   [&](bool shown) { visibility.push_back(shown); });
    EXPECT_TRUE(initializedWhenCalledBack);
    sdk.activateApp();
    sdk.logEvent("Enemy Killed", 1.0f, {{"LevelNumber", "3"}});
    sdk.logEvent("Level Replay", std::nullopt, {{"LevelNumber", "3"}});
    sdk.logEvent("Stomp Pressed", 1.0f, {});
    sdk.changeVisibility(false);
    sdk.changeVisibility(true);
    EXPECT_EQ(visibility, (std::vector<bool>{false, true}));

    const auto lines = linesOf(folder / "analytics.jsonl");
    // The file is read while the recorder is still alive, so each line must have been flushed by
    // the time its call returned.
    ASSERT_EQ(lines, sdk.calls());
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0]["call"], "initialize");
    EXPECT_EQ(lines[1]["call"], "activateApp");
    EXPECT_EQ(lines[2]["name"], "Enemy Killed");
    EXPECT_EQ(lines[2]["valueToSum"], 1.0);
    EXPECT_EQ(lines[2]["parameters"], (json{{"LevelNumber", "3"}}));
    // An event without a value leaves the key out and does not write a zero, which would read as a
    // real amount.
    EXPECT_FALSE(lines[3].contains("valueToSum"));
    EXPECT_EQ(lines[4]["parameters"], json::object());
    // Numbering starts at 1, so the last of the seven calls carries 7.
    EXPECT_EQ(lines[6]["seq"], 7);
}

TEST(LocalAnalytics, FailedInitialisationStillCallsBackAndEventsAreStillRecorded) {
    test_support::TempFolder folder;
    LocalAnalytics sdk(folder / "analytics.jsonl");
    sdk.setInitializationFails(true);
    int callbacks = 0;
    // Passing no visibility callback is allowed. The completion callback runs on failure too, so a
    // game waiting for it is not left hanging.
    sdk.initialize([&] { ++callbacks; }, nullptr);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(sdk.isInitialized());
    sdk.logEvent("Level Achieved", std::nullopt, {{"LevelNumber", "1"}});
    ASSERT_EQ(sdk.calls().size(), 2u);
    // The event is kept, marked as logged without initialisation.
    EXPECT_EQ(sdk.calls()[1]["initialized"], false);
}

TEST(LocalAnalytics, OddInputIsRecordedSafely) {
    test_support::TempFolder folder;
    LogCapture log;
    LocalAnalytics sdk(folder / "analytics.jsonl");
    // JSON has no way to write NaN, so the value is dropped with a warning while the event itself
    // is kept.
    sdk.logEvent("Enemy Killed", std::nanf(""), {});
    // The byte 0xff is never valid in UTF-8, and the newline followed by braces would look like a
    // record of its own if written unescaped.
    sdk.logEvent("bad\xff name\n{\"forged\":1}", 1.0f, {{"k\"", "v\n"}});
    sdk.changeVisibility(false);  // before initialize: nobody listens, nothing happens

    EXPECT_TRUE(log.contains("not finite"));
    const auto lines = linesOf(folder / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);  // the forged text stayed inside its own line
    EXPECT_FALSE(lines[0].contains("valueToSum"));
    EXPECT_EQ(lines[1]["parameters"]["k\""], "v\n");
}

TEST(LocalAnalytics, AppendsToTheRecordOfEarlierRuns) {
    test_support::TempFolder folder;
    // The temporary is destroyed at the end of this statement, so the first run is over before the
    // second opens the same file.
    LocalAnalytics(folder / "analytics.jsonl").activateApp();
    LocalAnalytics second(folder / "analytics.jsonl");
    second.activateApp();
    EXPECT_EQ(linesOf(folder / "analytics.jsonl").size(), 2u);
    EXPECT_EQ(second.calls().size(), 1u);  // the report holds this run only
}

}  // namespace
}  // namespace gl
