#pragma once
// What a run leaves behind when its frames end, in this order: the bot's summary line, the
// screenshot of the last frame (--screenshot), the saved preferences, the report (--report)
// and, headless, a line with the frames, the game time and the scene it ended in.
namespace gl::app {

struct GameRun;
struct Options;

// The run's exit code: non-zero when the screenshot or the report could not be written.
int finishRun(GameRun& run, const Options& options, double loopSeconds);

}  // namespace gl::app
