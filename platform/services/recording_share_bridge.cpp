/*
 * Plays the Java side of a share without any Java: every primitive appends a text line to calls_,
 * and those that should return an object hand back a number from made(). The order comes from
 * ShareBridge::shareImage, so the list shows which calls it made, in what order, and which object
 * went into which later call.
 */
#include "platform/services/recording_share_bridge.h"

#include "platform/core/log.h"

namespace gl {

// The counter is raised before use, so the first object is 1 and 0 stays free for none. On a new
// bridge shareImage numbers the intent 1, the uri 2 and the chooser 3. clear() empties the list
// but does not restart the numbers.
JavaObject RecordingShareBridge::made(std::string call) {
    ++lastObject_;
    calls_.push_back(concat(call, " -> ", lastObject_));
    return lastObject_;
}

JavaObject RecordingShareBridge::newIntent() {
    return made("newIntent()");
}

std::string RecordingShareBridge::staticString(std::string_view className, std::string_view field) {
    std::string value;
    if (className == "android.content.Intent") {
        if (field == "ACTION_SEND") value = "android.intent.action.SEND";
        if (field == "EXTRA_STREAM") value = "android.intent.extra.STREAM";
        if (field == "EXTRA_TEXT") value = "android.intent.extra.TEXT";
    }
    // A class or field not listed above is still recorded and gives an empty string.
    calls_.push_back(concat("staticString(", className, ".", field, ") -> ", value));
    return value;
}

void RecordingShareBridge::setAction(JavaObject intent, const std::string& action) {
    calls_.push_back(concat("setAction(", intent, ", ", action, ")"));
}

JavaObject RecordingShareBridge::parseUri(const std::string& address) {
    return made(concat("parseUri(", address, ")"));
}

void RecordingShareBridge::putExtra(JavaObject intent, const std::string& name, JavaObject value) {
    calls_.push_back(concat("putExtra(", intent, ", ", name, ", object ", value, ")"));
}

void RecordingShareBridge::putExtra(JavaObject intent, const std::string& name,
                                    const std::string& value) {
    calls_.push_back(concat("putExtra(", intent, ", ", name, ", \"", value, "\")"));
}

void RecordingShareBridge::setType(JavaObject intent, const std::string& type) {
    calls_.push_back(concat("setType(", intent, ", ", type, ")"));
}

JavaObject RecordingShareBridge::createChooser(JavaObject intent, const std::string& title) {
    return made(concat("createChooser(", intent, ", \"", title, "\")"));
}

void RecordingShareBridge::startActivity(JavaObject chooser) {
    calls_.push_back(concat("startActivity(", chooser, ")"));
}

}  // namespace gl
