#include "app/game_app.h"

#include "app/frame_loop.h"
#include "app/frame_pacing.h"
#include "app/game_engine.h"
#include "app/game_run.h"
#include "app/run_end.h"
#include "app/run_output.h"
#include "app/stop_signals.h"
#include "platform/anim/animation_library.h"
#include "platform/content/check_content.h"

#include "platform/core/log.h"

#include <cmath>
#include <cstdio>

namespace gl::app {

int runContentCheck(const Options& o) {
    ContentErrors errors = checkContent(contentRoot(o), gameLayers());
    const ContentErrors animationErrors = AnimationLibrary(contentRoot(o)).checkFiles();
    errors.insert(errors.end(), animationErrors.begin(), animationErrors.end());
    if (errors.empty()) {
        std::printf("content in %s: no problems\n", contentRoot(o).string().c_str());
        return 0;
    }
    std::fprintf(stderr, "%s", formatErrors(errors).c_str());
    std::fprintf(stderr, "%zu problem(s) in %s\n", errors.size(), contentRoot(o).string().c_str());
    return 1;
}

int runGame(const Options& o) {
    // From the start, so a signal while the content loads still ends the run in order.
    const StopSignals stopSignals;
    // Start-up as a player waits for it: window, content and start scene, then the first frame.
    const RealTime clock = machineTime();
    const double started = clock.now();
    std::unique_ptr<GameRun> run = buildRun(o);
    if (!run) return 1;
    FramePacing pacing = FramePacing::forRun(o, machineTime());
    RunEnd end(o, run->window != nullptr);
    const double loopSeconds = playFrames(*run, pacing, end, [&] {
        logNote(concat("first frame done ", int(std::lround((clock.now() - started) * 1000.0)),
                       " ms after start"));
    });
    const int exitCode = finishRun(*run, o, loopSeconds);
    if (const int signal = StopSignals::received()) return StopSignals::exitCodeFor(signal);
    return exitCode;
}

}  // namespace gl::app
