#include "app/game_app.h"

#include "app/frame_loop.h"
#include "app/frame_pacing.h"
#include "app/game_engine.h"
#include "app/game_run.h"
#include "app/run_end.h"
#include "app/run_output.h"
#include "platform/anim/animation_library.h"
#include "platform/content/check_content.h"

#include "platform/core/log.h"
#include "platform/core/main_loop.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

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
    // Start-up as a player waits for it: window, content and start scene, then the first frame.
    const RealTime clock = machineTime();
    const double started = clock.now();
    std::unique_ptr<GameRun> built = buildRun(o);
    if (!built) return 1;
    // Everything the frames use lives on the heap, held by the two calls below: in a browser
    // this function is left before the first frame.
    struct Frames {
        std::unique_ptr<GameRun> run;
        FramePacing pacing;
        RunEnd end;
        std::optional<FrameLoop> loop;
    };
    const bool hasWindow = built->window != nullptr;
    auto frames = std::make_shared<Frames>(
        Frames{std::move(built), FramePacing::forRun(o, machineTime()), RunEnd(o, hasWindow), {}});
    frames->loop.emplace(*frames->run, frames->pacing, frames->end, [clock, started] {
        logNote(concat("first frame done ", int(std::lround((clock.now() - started) * 1000.0)),
                       " ms after start"));
    });
    return runFrames([frames] { return frames->loop->frame(); },
                     [frames, o] {
                         const int code = finishRun(*frames->run, o, frames->loop->loopSeconds());
                         // Torn down here, where the run ends on every platform.
                         frames->loop.reset();
                         frames->run.reset();
                         return code;
                     });
}

}  // namespace gl::app
