#include "app/game_app.h"

#include "app/frame_loop.h"
#include "app/frame_pacing.h"
#include "app/game_engine.h"
#include "app/game_run.h"
#include "app/install_layout.h"
#include "app/run_end.h"
#include "app/run_output.h"
#include "app/stop_signals.h"
#include "platform/anim/animation_library.h"
#include "platform/audio/clip_library.h"
#include "platform/content/check_content.h"
#include "platform/content/scene_list.h"

#include "platform/core/log.h"
#include "platform/core/main_loop.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

namespace gl::app {

int runContentCheck(const Options& o) {
    const std::filesystem::path root = contentRoot(o);
    // What scenes name and play loads by name: a missing controller leaves its object still.
    std::vector<NamedResourceField> named{
        {"Animator", "controller", [&root](std::string_view name) -> std::optional<std::string> {
             const std::string file = AnimationLibrary::displayPath(name);
             std::error_code error;
             if (name.find("..") == std::string_view::npos &&
                 std::filesystem::is_regular_file(root / file, error))
                 return std::nullopt;
             return "no animation controller \"" + std::string(name) + "\": " + file +
                    " is missing";
         }}};
    // Sounds: a stock sound, or a file under the content folder that decodes.
    const ClipLibrary clips(root.string());
    const auto findClip = [&clips](std::string_view name) { return clips.problemWith(name); };
    for (const char* field : {"bgMusicClip", "AlienCry"})
        named.push_back({"AudioManager", field, findClip});
    for (const char* field : {"clips", "randomGroupedClips"})
        named.push_back({"LocalSoundPlayer", field, findClip});
    ContentErrors errors = checkContent(root, gameLayers(), named);
    const ContentErrors animationErrors = AnimationLibrary(contentRoot(o)).checkFiles();
    errors.insert(errors.end(), animationErrors.begin(), animationErrors.end());
    // A missing file is named where it was looked for, not only under the content root.
    size_t missing = 0;
    const std::filesystem::path list = contentRoot(o) / kSceneListFile;
    std::error_code error;
    if (!std::filesystem::is_regular_file(list, error)) {
        std::fprintf(stderr, "giantlegs: the scene list %s is missing\n", list.string().c_str());
        ++missing;
    }
    if (o.contentDir.empty() && !shippedCatalogueReadable()) {
        std::fprintf(stderr, "giantlegs: the scene catalogue %s is missing\n",
                     shippedFiles().sceneCatalogue.string().c_str());
        ++missing;
    }
    if (errors.empty() && missing == 0) {
        std::printf("content in %s: no problems\n", contentRoot(o).string().c_str());
        return 0;
    }
    std::fprintf(stderr, "%s", formatErrors(errors).c_str());
    std::fprintf(stderr, "%zu problem(s) in %s\n", errors.size() + missing,
                 contentRoot(o).string().c_str());
    return 1;
}

int runGame(const Options& o) {
    // From the start, so a signal while the content loads still ends the run in order.
    const StopSignals stopSignals;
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
                         if (const int signal = StopSignals::received())
                             return StopSignals::exitCodeFor(signal);
                         return code;
                     });
}

}  // namespace gl::app
