#include "app/game_app.h"

#include "app/autoplay_bot.h"
#include "app/game_engine.h"
#include "app/input_script.h"
#include "app/report.h"
#include "platform/anim/animation_library.h"
#include "services/outside_services.h"
#include "platform/content/build_list.h"
#include "platform/content/check_content.h"
#include "platform/content/content_library.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "platform/services/activity_indicator.h"
#include "platform/services/analytics.h"
#include "platform/services/attribution.h"
#include "platform/services/data_folder.h"
#include "platform/services/haptics.h"
#include "platform/services/preference_flush_system.h"
#include "platform/services/preference_store.h"
#include "platform/services/screen_capture.h"
#include "platform/services/share_bridge.h"
#include "platform/ui/rect_transform.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace gl::app {

namespace {

std::filesystem::path contentRoot(const Options& o) {
    return o.contentDir.empty() ? std::filesystem::path(GIANTLEGS_CONTENT_DIR)
                                : std::filesystem::path(o.contentDir);
}

void printErrors(const ContentErrors& errors) {
    std::fprintf(stderr, "%s", formatErrors(errors).c_str());
}

// The window's input first, then the script's, into the same frame.
class CombinedInput final : public InputSource {
public:
    InputSource* first = nullptr;
    InputSource* second = nullptr;
    InputSource* third = nullptr;
    void poll(Input& input, uint64_t frame) override {
        if (first) first->poll(input, frame);
        if (second) second->poll(input, frame);
        if (third) third->poll(input, frame);
    }
};

SceneObject* findByPath(Scene& scene, std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (SceneObject* root : scene.roots()) {
        if (root->name() != rootName) continue;
        if (slash == std::string_view::npos) return root;
        if (SceneObject* o = root->find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

}  // namespace

int runContentCheck(const Options& o) {
    const ContentErrors errors = checkContent(contentRoot(o), gameLayers());
    const std::vector<std::string> animationProblems = AnimationLibrary(contentRoot(o)).checkAll();
    const size_t problems = errors.size() + animationProblems.size();
    if (problems == 0) {
        std::printf("content in %s: no problems\n", contentRoot(o).string().c_str());
        return 0;
    }
    printErrors(errors);
    for (const std::string& p : animationProblems) std::fprintf(stderr, "%s\n", p.c_str());
    std::fprintf(stderr, "%zu problem(s) in %s\n", problems, contentRoot(o).string().c_str());
    return 1;
}

int runGame(const Options& o) {
    LogCapture log(/*echo=*/true);  // every line still reaches stderr; the report keeps them

    DataFolder folder = o.dataDir.empty() ? DataFolder() : DataFolder(o.dataDir);
    folder.ensureExists();
    PreferenceStore preferences(folder.file("prefs.json"));
    LocalAnalytics analytics(folder.file("analytics.jsonl"));
    LocalAttribution attribution(folder.file("attribution.jsonl"));
    Haptics haptics(o.headless ? Haptics::Device::Never : Haptics::Device::Probe);
    DesktopShareBridge share;
    ActivityIndicator activity;

    // A screenshot needs drawing, so a headless run that asks for one draws offscreen.
    const bool wantWindow = !o.headless || !o.screenshot.empty();
    if (o.headless && wantWindow) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<Window> window;
    if (wantWindow) {
        WindowSettings ws;
        ws.fullscreen = o.fullscreen;
        ws.hidden = o.headless;
        window = Window::create(ws);
        if (!window) logLine("No window could be opened: running headless");
    }

    GameEngineSettings settings;
    settings.seed = o.seed;
    settings.window = window.get();
    settings.openSoundDevice = !o.headless;
    settings.contentDir = contentRoot(o).string();
    GameSystems systems;
    std::unique_ptr<Engine> engine = makeGameEngine(settings, &systems);
    Engine& e = *engine;

    game::OutsideServices& services = *systems.services;
    services.preferences = &preferences;
    services.analytics = &analytics;
    services.attribution = &attribution;
    services.haptics = &haptics;
    services.share = &share;
    services.activity = &activity;
    services.dataFolder = &folder;
    e.addSystem(std::make_unique<PreferenceFlushSystem>(preferences));
    auto& capture = e.addSystem(std::make_unique<ScreenCapture>(folder));
    capture.setPixelSource([render = systems.render](std::vector<uint8_t>& rgba, int& w, int& h) {
        return render->readPixels(rgba, w, h);
    });
    services.capture = &capture;

    auto& content = e.addSystem(std::make_unique<ContentLibrary>(e, contentRoot(o)));
    if (o.contentDir.empty()) content.useSceneCatalogueFile(GIANTLEGS_SCENE_CATALOGUE);
    ContentErrors listErrors;
    std::vector<SceneEntry> buildList = makeBuildList(content, listErrors);
    if (buildList.empty()) {
        printErrors(listErrors);
        std::fprintf(stderr, "giantlegs: the content's scene list cannot be used\n");
        return 1;
    }
    e.setBuildList(std::move(buildList));

    const int startScene = o.level.value_or(0);
    if (!e.loadScene(startScene)) return 1;
    e.loadPendingScene();
    if (!content.errors().empty()) {
        printErrors(content.errors());
        std::fprintf(stderr, "giantlegs: scene %d cannot be played\n", startScene);
        return 1;
    }

    double loopSeconds = 0.0;
    InputScript script;
    CombinedInput input;
    input.first = window.get();
    if (!o.script.empty()) {
        std::string error;
        if (!script.load(o.script, error)) {
            std::fprintf(stderr, "giantlegs: %s\n", error.c_str());
            return 1;
        }
        script.setClock(&loopSeconds);
        script.setWorldToScreen([&e](const Vec3& world) -> std::optional<Vec2> {
            Camera* camera = Camera::main(e);
            if (!camera) return std::nullopt;
            const Vec3 p = camera->worldToScreenPoint(world);
            return p.z > 0.0f ? std::optional<Vec2>(Vec2(p.x, p.y)) : std::nullopt;
        });
        script.setInterfaceCentre([&e](const std::string& path) -> std::optional<Vec2> {
            SceneObject* target = findByPath(e.scene(), path);
            RectTransform* rect = target ? target->getComponent<RectTransform>() : nullptr;
            return rect ? std::optional<Vec2>(rect->screenPosition()) : std::nullopt;
        });
        input.second = &script;
    }
    std::unique_ptr<AutoplayBot> bot;
    if (o.autoplay) {
        bot = std::make_unique<AutoplayBot>(e);
        input.third = bot.get();
    }
    e.setInputSource(&input);
    // A headless bot run needs no clock: it plays in even steps unless told otherwise.
    constexpr double kAutoplayStep = 1.0 / 60.0;
    // Game seconds the end screen stays up before a bot run stops, so its motion settles.
    constexpr double kAutoplayLinger = 1.0;
    // A bot that cannot finish (broken content) still ends a headless run.
    constexpr double kAutoplayLimitSeconds = 600.0;
    double botDoneAt = -1.0;

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (;;) {
        if (o.seconds && loopSeconds >= *o.seconds - 1e-9) break;
        if (window && window->quitRequested()) break;
        if (bot && bot->finished()) {
            if (botDoneAt < 0.0) botDoneAt = loopSeconds;
            if (o.headless && loopSeconds - botDoneAt >= kAutoplayLinger) break;
        }
        if (bot && o.headless && !o.seconds && loopSeconds >= kAutoplayLimitSeconds) break;
        if (!window && !o.seconds && !o.fixedDt && !bot) break;  // headless needs a length to run
        double step;
        if (o.fixedDt) {
            step = *o.fixedDt;
        } else if (bot && o.headless) {
            step = kAutoplayStep;
        } else {
            const auto now = Clock::now();
            step = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        if (window && window->paused()) {
            // Unfocused or minimised: the game stands still; keep reading the window.
            e.step(0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            last = Clock::now();
            continue;
        }
        syncScreenSize(systems);
        e.step(step);
        loopSeconds += step;
    }

    int exitCode = 0;
    if (bot) std::printf("%s\n", formatSummary(bot->summary()).c_str());
    if (!o.screenshot.empty()) {
        if (systems.render->hasGl() && systems.render->captureToPng(o.screenshot)) {
            std::printf("screenshot written to %s\n", o.screenshot.c_str());
        } else {
            std::fprintf(stderr, "giantlegs: no screenshot could be written to %s\n",
                         o.screenshot.c_str());
            exitCode = 1;
        }
    }
    preferences.flush();
    if (!o.report.empty()) {
        ReportExtras extras;
        extras.logLines = &log.lines();
        extras.analytics = &analytics.calls();
        extras.attribution = &attribution.calls();
        for (const auto& [key, value] : preferences.values()) extras.preferences[key] = value;
        extras.realSeconds = loopSeconds;
        if (!writeReport(o.report, makeReport(e, extras))) exitCode = 1;
    }
    if (o.headless)
        std::printf("ran %llu frames, %.2f s of game time, scene '%s' (build index %d), %zu objects\n",
                    static_cast<unsigned long long>(e.time().frameCount()), e.time().time(),
                    e.activeSceneName().c_str(), e.activeSceneIndex(), e.scene().objectCount());
    engine.reset();  // before the window: the renderer frees its GL objects in its context
    return exitCode;
}

}  // namespace gl::app
