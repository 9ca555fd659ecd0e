#pragma once
// Sharing a picture through Android's share sheet. The bridge mirrors the Java calls one by
// one (an ACTION_SEND intent carrying the picture's file address and a text, wrapped in a
// chooser and started from the current activity), so a device build implements the primitives
// with its Java bridge and everything else is shared. Off a device nothing is called at all.
#include <cstdint>
#include <string>
#include <string_view>

namespace gl {

// A Java object made through the bridge, by number; 0 is none.
using JavaObject = int64_t;

class ShareBridge {
public:
    virtual ~ShareBridge() = default;

    virtual bool isRunningOnDevice() const = 0;

    // The whole sequence for one picture file. Off a device it only logs what it would have
    // shared and returns false.
    bool shareImage(const std::string& imagePath, const std::string& text,
                    const std::string& chooserTitle);

protected:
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

// The desktop: not a device, so shareImage only logs.
class DesktopShareBridge final : public ShareBridge {
public:
    bool isRunningOnDevice() const override { return false; }

protected:
    JavaObject newIntent() override { return 0; }
    std::string staticString(std::string_view, std::string_view) override { return {}; }
    void setAction(JavaObject, const std::string&) override {}
    JavaObject parseUri(const std::string&) override { return 0; }
    void putExtra(JavaObject, const std::string&, JavaObject) override {}
    void putExtra(JavaObject, const std::string&, const std::string&) override {}
    void setType(JavaObject, const std::string&) override {}
    JavaObject createChooser(JavaObject, const std::string&) override { return 0; }
    void startActivity(JavaObject) override {}
};

}  // namespace gl
