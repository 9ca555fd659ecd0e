#pragma once
// The run's frames, from the start scene until the run's end: each frame tells the script the
// loop time, lays the interface out on the drawable's current size and steps the engine by the
// pacing's step. While the window is paused the engine still steps by nothing, so the window
// keeps being read while the game stands still.
namespace gl::app {

class FramePacing;
class RunEnd;
struct GameRun;

// Returns the loop seconds played: the sum of the steps, paused frames left out.
double playFrames(GameRun& run, FramePacing& pacing, RunEnd& end);

}  // namespace gl::app
