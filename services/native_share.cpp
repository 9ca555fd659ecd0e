/*
 * Runs a share as a chain of steps over several frames: Share requests the capture, DelayedShare
 * polls for the file, and a delayed call leads to ShareScreenshot, which hands the picture over.
 * Share raises isProcessing; ShareScreenshot, giveUp and SetOnDone lower it. waitStartedAt_ marks
 * the wait for the file, which update() or onDisable() can end early through giveUp. The toast has
 * its own timer in update().
 */
#include "services/native_share.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/services/activity_indicator.h"
#include "platform/services/data_folder.h"
#include "platform/services/plain_file_name.h"
#include "platform/services/screen_capture.h"
#include "platform/services/share_bridge.h"
#include "platform/ui/text.h"
#include "services/outside_services.h"
#include "services/preference_manager.h"
#include "services/string_table.h"

namespace game {

namespace {

gl::ActivityIndicator* indicatorOf(const gl::Component& c) {
    OutsideServices* services = outsideServices(c);
    return services ? services->activity : nullptr;
}

}  // namespace

void NativeShare::start() {
    if (gl::SceneObject* t = toast.get()) t->setActive(false);
}

void NativeShare::update() {
    // Unscaled time keeps both deadlines running while the game is frozen. A wait begun at 20.0 is
    // given up at the first update at or after 30.0.
    const double now = time().unscaledTime();
    if (waitStartedAt_ && now - *waitStartedAt_ >= kScreenshotWaitSeconds)
        giveUp(gl::concat("the screenshot ", ScreenshotName, " was not written within ",
                          gl::formatGeneral(kScreenshotWaitSeconds), " s"));
    if (toastUntil_ && now >= *toastUntil_) {
        toastUntil_.reset();
        if (gl::SceneObject* t = toast.get()) t->setActive(false);
    }
}

void NativeShare::onDisable() {
    // Hiding the object ends the wait's routine; without it the guard would never clear.
    if (waitStartedAt_) giveUp("the share button was hidden while the screenshot was awaited");
}

std::optional<std::filesystem::path> NativeShare::screenshotPath() const {
    OutsideServices* services = outsideServices(*this);
    if (!services || !services->dataFolder) return std::nullopt;
    return gl::fileInFolder(services->dataFolder->path(), ScreenshotName);
}

void NativeShare::Share() {
    OutsideServices* services = outsideServices(*this);
    if (gl::ActivityIndicator* indicator = indicatorOf(*this))
        indicator->setStyle(gl::ActivityIndicator::Style::Large);
    if (isProcessing) return;  // a share is already under way
    isProcessing = true;
    gl::ScreenCapture* capture = services ? services->capture : nullptr;
    if (!capture) return giveUp("nothing captures the screen here");
    // A picture left from an earlier share has the same name, so DelayedShare would find it at
    // once and share the old image.
    if (capture->exists(ScreenshotName)) {
        gl::logLine("old file found .. deleting");
        capture->remove(ScreenshotName);
    } else {
        gl::logLine("No old file found");
    }
    // A refused name is never written: waiting for it would only end in the time-out.
    if (!capture->request(ScreenshotName))
        return giveUp(gl::concat("the screenshot name ", ScreenshotName, " cannot be written"));
    // Arms the time-out in update() and the check in onDisable().
    waitStartedAt_ = time().unscaledTime();
    waitRoutine_ = startRoutine(DelayedShare());
}

gl::Routine NativeShare::DelayedShare() {
    OutsideServices* services = outsideServices(*this);
    gl::ScreenCapture* capture = services ? services->capture : nullptr;
    // The loop has no limit of its own, and a missing capture service also keeps it polling;
    // giveUp stops the routine from outside.
    while (!capture || !capture->exists(ScreenshotName)) {
        gl::logLine("No file found");
        co_await gl::WaitSeconds{kPollSeconds};
    }
    // Ends the time-out before the share delay starts. For a file found 9 s into the wait, the
    // delay runs past the 10 s limit, and update() would otherwise give up a share that had
    // succeeded so far.
    waitStartedAt_.reset();
    waitRoutine_ = 0;
    invoke("ShowsharingScreen", kShareDelaySeconds);
}

void NativeShare::ShowsharingScreen() {
    ShareScreenshot();
}

void NativeShare::ShareScreenshot() {
    OutsideServices* services = outsideServices(*this);
    const std::optional<std::filesystem::path> path = screenshotPath();
    if (services && services->share && path) {
        const gl::ShareResult result =
            services->share->shareImage(path->string(), ShareMessage, kProductName);
        // A saved path is shown to the player, and a failure without one shows the failure text. A
        // share that succeeded without a path shows no toast.
        if (!result.savedPath.empty())
            showToast(shownText("已保存:", PreferenceManager::Language()) + " " + result.savedPath);
        else if (!result.shared)
            showToast("保存失败");
    } else {
        gl::logLine("NativeShare: no share bridge or data folder; nothing shared");
    }
    // Reached whether or not anything was shared, so the button works again after a failure too.
    isProcessing = false;
    StopLoading();
}

void NativeShare::giveUp(const std::string& why) {
    gl::logLine(gl::concat("NativeShare: ", why, "; the share is given up"));
    // The id is 0 when the share fails before the routine starts, and there is then nothing to
    // stop.
    if (waitRoutine_ != 0) stopRoutine(waitRoutine_);
    waitRoutine_ = 0;
    waitStartedAt_.reset();
    isProcessing = false;
    StopLoading();
}

void NativeShare::showToast(std::string message) {
    if (gl::Text* t = toastText.get()) t->setText(std::move(message));
    gl::SceneObject* t = toast.get();
    if (!t) return;
    t->setActive(true);
    // Set only when there is a toast object to hide later. A new message restarts the time: shown
    // at 5.0 and again at 7.0, the toast hides at 10.0.
    toastUntil_ = time().unscaledTime() + kToastSeconds;
}

void NativeShare::ShowLoading() {
    if (gl::ActivityIndicator* indicator = indicatorOf(*this)) indicator->show();
}

void NativeShare::StopLoading() {
    if (gl::ActivityIndicator* indicator = indicatorOf(*this)) indicator->hide();
}

void NativeShare::SetOnDone() {
    isProcessing = false;
    StopLoading();
}

void NativeShare::EnableUI() {}

void NativeShare::SetStart() {}

}  // namespace game
