/*
 * Closes a run after its loop: finishRun works through the outputs in turn and folds their
 * failures into one exit code. A screenshot or report that fails sets the code to 1 and the later
 * steps still run, so a missing picture costs neither the saved preferences nor the report. The
 * two writing helpers print their own failure to stderr and hand back only success or not.
 */
#include "app/run_output.h"

#include "app/game_run.h"
#include "app/report.h"
#include "app/run_window.h"
#include "app/scene_fallback.h"
#include "platform/render/render_system.h"

#include <cstdio>

namespace gl::app {

namespace {

bool writeScreenshot(GameRun& run, const std::string& file) {
    // hasGl() is asked first, so a run without GL skips the capture and ends in the failure
    // message below.
    if (run.systems.render->hasGl() && run.systems.render->captureToPng(file)) {
        std::printf("screenshot written to %s\n", file.c_str());
        return true;
    }
    std::fprintf(stderr, "giantlegs: no screenshot could be written to %s\n", file.c_str());
    return false;
}

bool writeRunReport(GameRun& run, const std::string& file, double loopSeconds) {
    ReportExtras extras;
    // The log and both call lists go in by address, so they must stay in place until makeReport
    // has used them.
    extras.logLines = &run.log.lines();
    extras.analytics = &run.services.analytics.calls();
    extras.attribution = &run.services.attribution.calls();
    for (const auto& [key, value] : run.services.preferences.values())
        extras.preferences[key] = value;
    extras.realSeconds = loopSeconds;
    // Without a scene log the field keeps its default.
    if (run.scenes) extras.scenesVisited = run.scenes->toJson();
    std::string problem;
    if (writeReport(file, makeReport(*run.engine, extras), problem)) return true;
    std::fprintf(stderr, "giantlegs: the report could not be written to %s: %s\n", file.c_str(),
                 problem.c_str());
    return false;
}

void printHeadlessLine(Engine& e) {
    std::printf("ran %llu frames, %.2f s of game time, scene '%s' (build index %d), %zu objects\n",
                static_cast<unsigned long long>(e.time().frameCount()), e.time().time(),
                e.activeSceneName().c_str(), e.activeSceneIndex(), e.scene().objectCount());
}

}  // namespace

int finishRun(GameRun& run, const Options& o, double loopSeconds) {
    int exitCode = 0;
    if (run.bot) std::printf("%s\n", formatSummary(run.bot->summary()).c_str());
    // An empty path means no screenshot was asked for: the helper isn't called and the code stays
    // 0.
    if (!o.screenshot.empty() && !writeScreenshot(run, o.screenshot)) exitCode = 1;
    run.services.preferences.flush();
    // A copy that does not hold the data folder keeps nothing there (data_folder.h).
    if (run.window && run.services.folder.keepsProgress())
        saveRunWindow(*run.window, o, run.services.folder.file(kWindowStateFile));
    if (!o.report.empty() && !writeRunReport(run, o.report, loopSeconds)) exitCode = 1;
    if (o.headless) printHeadlessLine(*run.engine);
    // A scene that could not be loaded is a failed run, whatever was played around it.
    if (const SceneFallback* fallback = run.engine->system<SceneFallback>())
        if (fallback->anyFailed()) exitCode = 1;
    return exitCode;
}

}  // namespace gl::app
