/*
 * Each frame checks for the run's end, takes a step from the pacing, passes the player's settings
 * to the pacing and renderer, then steps the engine. While the window is paused that step is
 * dropped, so loop time counts only what was played.
 */
#include "app/frame_loop.h"

#include "app/frame_pacing.h"
#include "app/game_run.h"
#include "app/run_end.h"
#include "app/stop_signals.h"
#include "platform/core/scene.h"
#include "services/preference_manager.h"
#include "ui/pause_menu.h"

namespace gl::app {

void pauseGame(Engine& engine) {
    if (auto* pause = engine.scene().findComponent<game::PauseMenu>()) pause->Pause();
}

FrameLoop::FrameLoop(GameRun& run, FramePacing& pacing, RunEnd& end,
                     std::function<void()> firstFrameDone)
    : run_(run), pacing_(pacing), end_(end), firstFrameDone_(std::move(firstFrameDone)) {}

bool FrameLoop::frame() {
    Engine& e = *run_.engine;
    FrameState state;
    state.loopSeconds = loopSeconds_;
    state.quitRequested = (run_.window && run_.window->quitRequested()) || e.quitRequested();
    state.stopSignal = StopSignals::received();
    state.botFinished = run_.bot && run_.bot->finished();
    // Checked before the pacing is asked, so the ending frame neither waits nor moves the clock.
    if (end_.reached(state)) return false;
    const double step = pacing_.nextStep();
    if (run_.script) run_.script->setLoopTime(loopSeconds_);
    const bool windowPaused = run_.window && run_.window->paused();
    // Coming back to the game finds it paused, not already playing.
    if (windowPaused && !windowWasPaused_) pauseGame(e);
    // Remembered so the pause panel is opened once per pause, not on every paused frame.
    windowWasPaused_ = windowPaused;
    // Set after this frame's step was taken, so a changed cap holds from the next frame.
    pacing_.setFrameCap(game::PreferenceManager::FrameCap());
    syncRenderScale(run_.systems);
    syncShadows(run_.systems);
    if (windowPaused) {
        e.step(0.0);
        pacing_.rest();
        // A paused frame still counts as one for whoever calls the frames: the window is
        // read and drawn, time stands.
        return true;
    }
    syncScreenSize(run_.systems);
    e.step(step);
    loopSeconds_ += step;
    // Paused frames return earlier and leave the flag set, so this waits for the first frame
    // really played.
    if (firstFrame_ && firstFrameDone_) firstFrameDone_();
    firstFrame_ = false;
    return true;
}

double playFrames(GameRun& run, FramePacing& pacing, RunEnd& end,
                  const std::function<void()>& firstFrameDone) {
    FrameLoop loop(run, pacing, end, firstFrameDone);
    while (loop.frame()) {
    }
    return loop.loopSeconds();
}

}  // namespace gl::app
