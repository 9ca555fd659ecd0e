#include "app/frame_loop.h"

#include "app/frame_pacing.h"
#include "app/game_run.h"
#include "app/run_end.h"

namespace gl::app {

double playFrames(GameRun& run, FramePacing& pacing, RunEnd& end) {
    Engine& e = *run.engine;
    double loopSeconds = 0.0;
    for (;;) {
        FrameState frame;
        frame.loopSeconds = loopSeconds;
        frame.quitRequested = run.window && run.window->quitRequested();
        frame.botFinished = run.bot && run.bot->finished();
        if (end.reached(frame)) break;
        const double step = pacing.nextStep();
        if (run.script) run.script->setLoopTime(loopSeconds);
        if (run.window && run.window->paused()) {
            e.step(0.0);
            pacing.rest();
            continue;
        }
        syncScreenSize(run.systems);
        e.step(step);
        loopSeconds += step;
    }
    return loopSeconds;
}

}  // namespace gl::app
