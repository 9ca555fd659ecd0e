#include "platform/services/recording_share_bridge.h"

#include "platform/core/log.h"
#include "platform/services/activity_indicator.h"

#include <gtest/gtest.h>

namespace gl {
namespace {

TEST(ShareBridge, OnADeviceRunsTheIntentCallsInOrder) {
    RecordingShareBridge bridge(true);
    EXPECT_TRUE(bridge.shareImage("/data/giantlegs/shot.png", "看看我的腿!", "Giant Legs"));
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
    EXPECT_FALSE(fake.shareImage("/x/shot.png", "hi", "t"));
    EXPECT_TRUE(fake.calls().empty());

    DesktopShareBridge desktop;
    EXPECT_FALSE(desktop.isRunningOnDevice());
    EXPECT_FALSE(desktop.shareImage("/x/shot.png", "hi", "t"));
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("/x/shot.png"));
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
    EXPECT_EQ(indicator.timesShown(), 2);
    EXPECT_EQ(indicator.style(), ActivityIndicator::Style::Large);
}

}  // namespace
}  // namespace gl
