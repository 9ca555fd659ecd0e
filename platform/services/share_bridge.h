#pragma once
// Sharing a picture. On an Android device it goes through the system share sheet: the bridge
// mirrors the Java calls one by one, so the device build implements only the primitives below
// with its Java bridge (JNI) and everything else is shared:
//   Intent intent = new Intent();
//   intent.setAction(Intent.ACTION_SEND);
//   intent.putExtra(Intent.EXTRA_STREAM, Uri.parse("file://" + imagePath));
//   intent.setType("image/png");
//   intent.putExtra(Intent.EXTRA_TEXT, text);
//   currentActivity.startActivity(Intent.createChooser(intent, chooserTitle));
// where currentActivity is the static field of the same name on the engine's Java player class.
// Off a device no Java is called; shareOffDevice decides what sharing means there (the desktop
// saves the picture, desktop_share_bridge.h).
#include <cstdint>
#include <string>
#include <string_view>

namespace gl {

// A Java object made through the bridge, by number; 0 is none.
using JavaObject = int64_t;

struct ShareResult {
    bool shared = false;    // the chooser was started, or the picture saved
    std::string savedPath;  // off a device: where the picture was saved, if it was
    std::string problem;    // when not shared: why, for the log and the player
};

class ShareBridge {
public:
    virtual ~ShareBridge() = default;

    virtual bool isRunningOnDevice() const = 0;

    // The whole sequence for one picture file; off a device, shareOffDevice.
    ShareResult shareImage(const std::string& imagePath, const std::string& text,
                           const std::string& chooserTitle);

protected:
    // By default only logs what would have been shared, and shares nothing.
    virtual ShareResult shareOffDevice(const std::string& imagePath, const std::string& text);

    // new android.content.Intent()
    virtual JavaObject newIntent() = 0;
    // A static String field of a class ("android.content.Intent", "ACTION_SEND").
    virtual std::string staticString(std::string_view className, std::string_view field) = 0;
    virtual void setAction(JavaObject intent, const std::string& action) = 0;
    // android.net.Uri.parse(address)
    virtual JavaObject parseUri(const std::string& address) = 0;
    virtual void putExtra(JavaObject intent, const std::string& name, JavaObject value) = 0;
    virtual void putExtra(JavaObject intent, const std::string& name, const std::string& value) = 0;
    virtual void setType(JavaObject intent, const std::string& type) = 0;
    // android.content.Intent.createChooser(intent, title)
    virtual JavaObject createChooser(JavaObject intent, const std::string& title) = 0;
    // The current activity's startActivity(chooser).
    virtual void startActivity(JavaObject chooser) = 0;
};

}  // namespace gl
