#include "app/game_app.h"

#include "app/frame_loop.h"
#include "app/frame_pacing.h"
#include "app/game_engine.h"
#include "app/game_run.h"
#include "app/run_end.h"
#include "app/run_output.h"
#include "platform/anim/animation_library.h"
#include "platform/content/check_content.h"

#include <cstdio>

namespace gl::app {

int runContentCheck(const Options& o) {
    const ContentErrors errors = checkContent(contentRoot(o), gameLayers());
    const std::vector<std::string> animationProblems = AnimationLibrary(contentRoot(o)).checkAll();
    const size_t problems = errors.size() + animationProblems.size();
    if (problems == 0) {
        std::printf("content in %s: no problems\n", contentRoot(o).string().c_str());
        return 0;
    }
    std::fprintf(stderr, "%s", formatErrors(errors).c_str());
    for (const std::string& p : animationProblems) std::fprintf(stderr, "%s\n", p.c_str());
    std::fprintf(stderr, "%zu problem(s) in %s\n", problems, contentRoot(o).string().c_str());
    return 1;
}

int runGame(const Options& o) {
    std::unique_ptr<GameRun> run = buildRun(o);
    if (!run) return 1;
    FramePacing pacing = FramePacing::forRun(o, machineTime());
    RunEnd end(o, run->window != nullptr);
    const double loopSeconds = playFrames(*run, pacing, end);
    return finishRun(*run, o, loopSeconds);
}

}  // namespace gl::app
