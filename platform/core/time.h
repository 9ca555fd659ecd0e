#pragma once
// The engine's clocks. Time advances only by the step the frame loop is given, so a run with
// the same steps always sees the same times.
#include <cstdint>

namespace gl {

class Time {
public:
    // The most fixed steps one frame takes: with the frame step capped (maximumDeltaTime) this
    // is only reached with a physics step far below the usual 0.02 s; the time left over is
    // dropped.
    static constexpr int kMaxFixedStepsPerFrame = 64;

    // Game time: scaled by timeScale, stands still at 0.
    double time() const { return time_; }
    // The step of the current phase: the fixed step inside fixed updates, the frame's scaled
    // step elsewhere (seconds).
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    // Real time: not scaled.
    double unscaledTime() const { return unscaledTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double fixedTime() const { return fixedTime_; }
    uint64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale);  // >= 0; negative values are refused
    // The physics step, seconds of game time (> 0). The game may change it at run time.
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float seconds);
    // Cap on one frame's real step, seconds (> 0): a long stall counts as this much.
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void setMaximumDeltaTime(float seconds);

    // Frame loop only.
    void beginFrame(double realSeconds);
    bool takeFixedStep();  // true while the accumulated game time holds another fixed step
                           // (at most kMaxFixedStepsPerFrame a frame)
    void endFixedSteps() { inFixedStep_ = false; }
    void endFrame() { ++frameCount_; }

private:
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    uint64_t frameCount_ = 0;
    int fixedStepsThisFrame_ = 0;
    bool inFixedStep_ = false;
    bool warnedFixedStepCap_ = false;
};

}  // namespace gl
