/*
 * Frame steps are either one fixed value or the difference between two clock readings. In real
 * time, last_ marks where the previous step ended, and both nextStep and rest move it on.
 */
#include "app/frame_pacing.h"

#include "platform/core/main_loop.h"

#include <chrono>

namespace gl::app {

namespace {

constexpr double kAutoplayStep = 1.0 / 60.0;
// Long enough to leave the machine alone while nobody plays, short enough that the window
// still answers at once.
constexpr double kRestSeconds = 0.03;

}  // namespace

RealTime machineTime() {
    using Clock = std::chrono::steady_clock;
    return {[] { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); },
            [](double seconds) { sleepSeconds(seconds); }};
}

FramePacing::FramePacing(std::optional<double> fixedStep, RealTime time)
    : fixedStep_(fixedStep), time_(std::move(time)) {
    if (!fixedStep_) last_ = time_.now();
}

FramePacing FramePacing::forRun(const Options& o, RealTime time) {
    std::optional<double> fixedStep = o.fixedDt;
    // A step given in the options wins; a bot with a window still runs in real time.
    if (!fixedStep && o.autoplay && o.headless) fixedStep = kAutoplayStep;
    return FramePacing(fixedStep, std::move(time));
}

void FramePacing::setFrameCap(int framesPerSecond) {
    shortestFrame_ = framesPerSecond == 30 || framesPerSecond == 60 ? 1.0 / framesPerSecond : 0.0;
}

double FramePacing::nextStep() {
    if (fixedStep_) return *fixedStep_;
    double now = time_.now();
    // At a cap of 60, a frame asked for 10 ms after the last sleeps about 6.7 ms. The clock is
    // read again afterwards, so oversleeping counts in the step.
    if (now - last_ < shortestFrame_) {
        time_.sleep(shortestFrame_ - (now - last_));
        now = time_.now();
    }
    const double step = now - last_;
    last_ = now;
    return step;
}

void FramePacing::rest() {
    time_.sleep(kRestSeconds);
    if (!fixedStep_) last_ = time_.now();
}

}  // namespace gl::app
