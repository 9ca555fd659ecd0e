#pragma once
// The run's frames, from the start scene until the run's end: each frame tells the script the
// loop time, lays the interface out on the drawable's current size and steps the engine by the
// pacing's step. While the window is paused the engine still steps by nothing, so the window
// keeps being read while the game stands still.
#include <functional>

namespace gl {
class Engine;
}

namespace gl::app {

class FramePacing;
class RunEnd;
struct GameRun;

// Opens the pause panel of the scene, if it has one and the level plays (the window lost focus
// or was minimised, the phone sent the game to the background).
void pauseGame(Engine& engine);

// The run's frames one at a time, for whoever calls them (the program's own loop, or the
// browser's frame callback).
class FrameLoop {
public:
    // `firstFrameDone`, when given, is called once the first frame has been stepped (and drawn,
    // with a window or a screenshot).
    FrameLoop(GameRun& run, FramePacing& pacing, RunEnd& end,
              std::function<void()> firstFrameDone = {});

    // Plays one frame; false, without playing, once the run's end is reached.
    bool frame();
    // The loop seconds played: the sum of the steps, paused frames left out.
    double loopSeconds() const { return loopSeconds_; }

private:
    GameRun& run_;
    FramePacing& pacing_;
    RunEnd& end_;
    std::function<void()> firstFrameDone_;
    double loopSeconds_ = 0.0;
    bool firstFrame_ = true;
    bool windowWasPaused_ = false;
};

// Plays every frame of the run; returns the loop seconds played.
double playFrames(GameRun& run, FramePacing& pacing, RunEnd& end,
                  const std::function<void()>& firstFrameDone = {});

}  // namespace gl::app
