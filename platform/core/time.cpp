#include "platform/core/time.h"

#include "platform/core/log.h"

#include <algorithm>
#include <cmath>

namespace gl {

void Time::setTimeScale(float scale) {
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        logLine(concat("Time scale ", scale, " refused: it must be a finite number >= 0"));
        return;
    }
    timeScale_ = scale;
}

void Time::setFixedDeltaTime(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        logLine(concat("Physics step ", seconds, " refused: it must be a finite number > 0"));
        return;
    }
    fixedDeltaTime_ = seconds;
}

void Time::setMaximumDeltaTime(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        logLine(concat("Frame step cap ", seconds, " refused: it must be a finite number > 0"));
        return;
    }
    maximumDeltaTime_ = seconds;
}

void Time::beginFrame(double realSeconds) {
    if (!(realSeconds >= 0.0) || !std::isfinite(realSeconds)) realSeconds = 0.0;
    const double real = std::min(realSeconds, double(maximumDeltaTime_));
    unscaledDeltaTime_ = float(real);
    unscaledTime_ += real;
    const double scaled = real * timeScale_;
    deltaTime_ = float(scaled);
    time_ += scaled;
    fixedAccumulator_ += scaled;
    fixedStepsThisFrame_ = 0;
}

bool Time::takeFixedStep() {
    // A hair of tolerance so that a 0.02 s frame with a 0.02 s step takes exactly one step
    // despite rounding in the accumulator; kept well below the step itself, or a step shorter
    // than the tolerance would never use the accumulator up.
    const double step = fixedDeltaTime_;
    const double tolerance = std::min(1e-9, step * 1e-3);
    if (fixedAccumulator_ + tolerance < step) {
        inFixedStep_ = false;
        return false;
    }
    if (fixedStepsThisFrame_ >= kMaxFixedStepsPerFrame) {
        // Behind by more than the frame may catch up: the rest is dropped rather than carried,
        // so one slow frame (or a tiny step) never snowballs into frames that only step physics.
        fixedAccumulator_ = 0.0;
        if (!warnedFixedStepCap_)
            logLine(concat("Fixed steps capped at ", kMaxFixedStepsPerFrame, " a frame (step ",
                           fixedDeltaTime_, " s): the physics runs slower than game time"));
        warnedFixedStepCap_ = true;
        inFixedStep_ = false;
        return false;
    }
    ++fixedStepsThisFrame_;
    fixedAccumulator_ -= step;
    if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
    fixedTime_ += step;
    inFixedStep_ = true;
    return true;
}

}  // namespace gl
