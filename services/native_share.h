#pragma once
// Shares a screenshot of the game. A button calls Share: the screen is captured to a PNG in the
// data folder, the routine waits for the file, and 2 s after it appears the picture and
// ShareMessage go to the share bridge (Android's share sheet on a device; the pictures folder
// on the desktop, with the saved place shown in a short toast). isProcessing keeps a second
// press from starting another share meanwhile.
//
// A capture that is never written would keep the wait, and the guard, up for the rest of the
// scene; the wait gives up after kScreenshotWaitSeconds of real time, so the button works again.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <filesystem>
#include <optional>
#include <string>

namespace gl {
class Text;
}

namespace game {

class NativeShare : public gl::Component {
public:
    // Real seconds the capture may take to appear before the share is given up.
    static constexpr double kScreenshotWaitSeconds = 10.0;
    // Game seconds between looks for the file, and from finding it to the share sheet.
    static constexpr double kPollSeconds = 0.5;
    static constexpr double kShareDelaySeconds = 2.0;
    // Real seconds the desktop's "saved" toast stays up.
    static constexpr double kToastSeconds = 3.0;
    // The share chooser's title.
    static inline const std::string kProductName = "巨人之腿";

    std::string subject;        // not used
    std::string ShareMessage;   // the text shared with the picture
    std::string url;            // not used
    bool isProcessing = false;  // from Share until the share sheet has been started
    std::string ScreenshotName = "LoomwiseMasterpiece.png";
    // Optional: a toast that shows, for a few seconds, where the desktop saved the picture (or
    // that it could not), in toastText; hidden at start.
    gl::Ref<gl::SceneObject> toast;
    gl::Ref<gl::Text> toastText;

    void Share();
    void ShowLoading();
    void StopLoading();
    void SetOnDone();
    void EnableUI();
    void SetStart();
    // Scheduled by DelayedShare once the file exists.
    void ShowsharingScreen();

    // data folder / ScreenshotName; nothing when the services or a plain name are missing.
    std::optional<std::filesystem::path> screenshotPath() const;

protected:
    void start() override;
    void update() override;
    void onDisable() override;

private:
    gl::Routine DelayedShare();
    void ShareScreenshot();
    void giveUp(const std::string& why);
    void showToast(std::string message);

    gl::RoutineId waitRoutine_ = 0;
    std::optional<double> waitStartedAt_;  // real time; set while waiting for the file
    std::optional<double> toastUntil_;     // real time
};

}  // namespace game
