#pragma once
// The rules that end a run, asked before every frame with what the loop knows then. A run ends
//   - once --seconds of loop time have been played;
//   - when the window is closed, or a signal asks the program to end (stop_signals.h);
//   - headless, a second after the bot's end screen shows (so its motion settles), or, without
//     --seconds, after ten minutes of a bot that cannot finish (broken content);
//   - at once without a window when nothing says how long to play (no --seconds, --fixed-dt or
//     bot).
#include "app/options.h"

#include <optional>

namespace gl::app {

// What the loop knows before a frame.
struct FrameState {
    double loopSeconds = 0.0;    // played so far, the sum of the frames' steps
    bool quitRequested = false;  // the window was asked to close
    int stopSignal = 0;          // the signal that asked the program to end; 0 for none
    bool botFinished = false;    // the bot's end screen shows
};

class RunEnd {
public:
    // hasWindow: a window is open (a headless run that takes a screenshot has a hidden one).
    RunEnd(const Options& options, bool hasWindow);

    // Remembers when the bot finished, so call it once per frame, in order.
    bool reached(const FrameState& frame);

private:
    std::optional<double> seconds_;
    bool headless_ = false;
    bool fixedStep_ = false;
    bool bot_ = false;
    bool hasWindow_ = false;
    double botDoneAt_ = -1.0;  // loop seconds; < 0 until the bot finishes
};

}  // namespace gl::app
