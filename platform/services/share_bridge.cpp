/*
 * Drives a share as a fixed sequence of virtual primitives. shareImage either hands over to
 * shareOffDevice or builds an intent, fills it, wraps it in a chooser and starts that, passing
 * objects from step to step by number.
 */
#include "platform/services/share_bridge.h"

#include "platform/core/log.h"

namespace gl {

namespace {
constexpr std::string_view kIntentClass = "android.content.Intent";
}

ShareResult ShareBridge::shareOffDevice(const std::string& imagePath, const std::string& text) {
    logLine(
        concat("share: not on a device; would share ", imagePath, " with the text \"", text, "\""));
    return {false, {}, "not on a device"};
}

ShareResult ShareBridge::shareImage(const std::string& imagePath, const std::string& text,
                                    const std::string& chooserTitle) {
    if (!isRunningOnDevice()) return shareOffDevice(imagePath, text);
    const JavaObject intent = newIntent();
    setAction(intent, staticString(kIntentClass, "ACTION_SEND"));
    const JavaObject uri = parseUri("file://" + imagePath);
    putExtra(intent, staticString(kIntentClass, "EXTRA_STREAM"), uri);
    setType(intent, "image/png");
    putExtra(intent, staticString(kIntentClass, "EXTRA_TEXT"), text);
    const JavaObject chooser = createChooser(intent, chooserTitle);
    startActivity(chooser);
    // Whether the player then shares or cancels, Android does not tell us.
    return {true, {}, {}};
}

}  // namespace gl
