#pragma once
// A share bridge for tests: it can claim to run on a device, and records every bridge call as
// one line ("setAction(1, android.intent.action.SEND)"), with the values Android itself has
// for the intent constants.
#include "platform/services/share_bridge.h"

#include <vector>

namespace gl {

class RecordingShareBridge final : public ShareBridge {
public:
    explicit RecordingShareBridge(bool onDevice = true) : onDevice_(onDevice) {}

    bool isRunningOnDevice() const override { return onDevice_; }
    void setRunningOnDevice(bool onDevice) { onDevice_ = onDevice; }

    const std::vector<std::string>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

protected:
    JavaObject newIntent() override;
    std::string staticString(std::string_view className, std::string_view field) override;
    void setAction(JavaObject intent, const std::string& action) override;
    JavaObject parseUri(const std::string& address) override;
    void putExtra(JavaObject intent, const std::string& name, JavaObject value) override;
    void putExtra(JavaObject intent, const std::string& name, const std::string& value) override;
    void setType(JavaObject intent, const std::string& type) override;
    JavaObject createChooser(JavaObject intent, const std::string& title) override;
    void startActivity(JavaObject chooser) override;

private:
    JavaObject made(std::string call);

    bool onDevice_;
    JavaObject lastObject_ = 0;
    std::vector<std::string> calls_;
};

}  // namespace gl
