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

double playFrames(GameRun& run, FramePacing& pacing, RunEnd& end,
                  const std::function<void()>& firstFrameDone) {
    Engine& e = *run.engine;
    double loopSeconds = 0.0;
    bool firstFrame = true;
    bool windowWasPaused = false;
    for (;;) {
        FrameState frame;
        frame.loopSeconds = loopSeconds;
        frame.quitRequested = (run.window && run.window->quitRequested()) || e.quitRequested();
        frame.stopSignal = StopSignals::received();
        frame.botFinished = run.bot && run.bot->finished();
        if (end.reached(frame)) break;
        const double step = pacing.nextStep();
        if (run.script) run.script->setLoopTime(loopSeconds);
        const bool windowPaused = run.window && run.window->paused();
        // Coming back to the game finds it paused, not already playing.
        if (windowPaused && !windowWasPaused) pauseGame(e);
        windowWasPaused = windowPaused;
        pacing.setFrameCap(game::PreferenceManager::FrameCap());
        syncRenderScale(run.systems);
        syncShadows(run.systems);
        if (windowPaused) {
            e.step(0.0);
            pacing.rest();
            continue;
        }
        syncScreenSize(run.systems);
        e.step(step);
        loopSeconds += step;
        if (firstFrame && firstFrameDone) firstFrameDone();
        firstFrame = false;
    }
    return loopSeconds;
}

}  // namespace gl::app
