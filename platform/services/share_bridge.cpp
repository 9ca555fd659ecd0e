#include "platform/services/share_bridge.h"

#include "platform/core/log.h"

namespace gl {

namespace {
constexpr std::string_view kIntentClass = "android.content.Intent";
}

bool ShareBridge::shareImage(const std::string& imagePath, const std::string& text,
                             const std::string& chooserTitle) {
    if (!isRunningOnDevice()) {
        logLine(concat("share: not on a device; would share ", imagePath, " with the text \"", text,
                       "\""));
        return false;
    }
    const JavaObject intent = newIntent();
    setAction(intent, staticString(kIntentClass, "ACTION_SEND"));
    const JavaObject uri = parseUri("file://" + imagePath);
    putExtra(intent, staticString(kIntentClass, "EXTRA_STREAM"), uri);
    setType(intent, "image/png");
    putExtra(intent, staticString(kIntentClass, "EXTRA_TEXT"), text);
    const JavaObject chooser = createChooser(intent, chooserTitle);
    startActivity(chooser);
    return true;
}

}  // namespace gl
