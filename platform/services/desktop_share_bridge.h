#pragma once
// Sharing on the desktop: there is no share sheet, so the picture is kept where the player
// keeps pictures, $XDG_PICTURES_DIR (absolute) else ~/Pictures, in a folder "GiantLegs", under
// a time-stamped name ("GiantLegs-20260314-153000.png"), with the text beside it in a ".txt"
// of the same name. Both names are made here: nothing of the shared text reaches a path.
#include "platform/services/share_bridge.h"

#include <chrono>
#include <filesystem>
#include <functional>

namespace gl {

class DesktopShareBridge final : public ShareBridge {
public:
    // The wall clock names the files (a date, not game time); tests give a fixed one.
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    explicit DesktopShareBridge(WallClock clock = {});

    bool isRunningOnDevice() const override { return false; }

    // The pictures folder from the environment, read at each share; empty when neither
    // XDG_PICTURES_DIR (absolute) nor HOME is set.
    static std::filesystem::path picturesFolder();

protected:
    ShareResult shareOffDevice(const std::string& imagePath, const std::string& text) override;

    // Never called off a device.
    JavaObject newIntent() override { return 0; }
    std::string staticString(std::string_view, std::string_view) override { return {}; }
    void setAction(JavaObject, const std::string&) override {}
    JavaObject parseUri(const std::string&) override { return 0; }
    void putExtra(JavaObject, const std::string&, JavaObject) override {}
    void putExtra(JavaObject, const std::string&, const std::string&) override {}
    void setType(JavaObject, const std::string&) override {}
    JavaObject createChooser(JavaObject, const std::string&) override { return 0; }
    void startActivity(JavaObject) override {}

private:
    WallClock clock_;
};

}  // namespace gl
