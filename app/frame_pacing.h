#pragma once
// How far each frame steps the game: the --fixed-dt step, for repeatable runs; an even sixtieth
// of a second for a headless bot, which needs no clock and plays as fast as the machine can;
// otherwise the real time since the previous frame. Real time comes only from the clock the
// pacing is given, so a test can hand it a clock of its own.
#include "app/options.h"

#include <functional>
#include <optional>

namespace gl::app {

struct RealTime {
    std::function<double()> now;                // seconds, never going back
    std::function<void(double seconds)> sleep;  // hands the machine back for a while
};

// The machine's steady clock and the thread's sleep.
RealTime machineTime();

class FramePacing {
public:
    // fixedStep: the step of every frame, in seconds (> 0); none: real time.
    FramePacing(std::optional<double> fixedStep, RealTime time);
    static FramePacing forRun(const Options& options, RealTime time);

    // The step of the frame about to run. The first one counts from construction.
    double nextStep();
    // Frames per second at most (FrameCap of the preferences): 30 or 60; anything else leaves
    // the pace to the window's refresh. Fixed steps are never held back.
    void setFrameCap(int framesPerSecond);
    // While the window is unfocused or minimised the game stands still: rests a little, and the
    // time spent away is not played when it comes back.
    void rest();

private:
    std::optional<double> fixedStep_;
    RealTime time_;
    double last_ = 0.0;
    double shortestFrame_ = 0.0;  // seconds; 0: no cap
};

}  // namespace gl::app
