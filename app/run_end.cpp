#include "app/run_end.h"

namespace gl::app {

namespace {

constexpr double kAutoplayLinger = 1.0;  // loop seconds the end screen stays up
constexpr double kAutoplayLimitSeconds = 600.0;
// --seconds is reached by adding steps that need not sum to it exactly (0.1 + 0.1 + 0.1).
constexpr double kSecondsTolerance = 1e-9;

}  // namespace

RunEnd::RunEnd(const Options& o, bool hasWindow)
    : seconds_(o.seconds),
      headless_(o.headless),
      fixedStep_(o.fixedDt.has_value()),
      bot_(o.autoplay),
      hasWindow_(hasWindow) {}

bool RunEnd::reached(const FrameState& frame) {
    const double t = frame.loopSeconds;
    if (seconds_ && t >= *seconds_ - kSecondsTolerance) return true;
    if (frame.quitRequested || frame.stopSignal != 0) return true;
    if (bot_ && frame.botFinished) {
        if (botDoneAt_ < 0.0) botDoneAt_ = t;
        if (headless_ && t - botDoneAt_ >= kAutoplayLinger) return true;
    }
    if (bot_ && headless_ && !seconds_ && t >= kAutoplayLimitSeconds) return true;
    return !hasWindow_ && !seconds_ && !fixedStep_ && !bot_;
}

}  // namespace gl::app
