/*
 * Turns the parsed options into a run that is ready for its first frame. The constructor opens the
 * window, builds the engine on it and connects the services. buildRun then loads the start scene
 * and adds the input sources last, because aiming the script and building the bot both take the
 * engine. If either step fails, the half-built run is dropped and its destructor cleans up.
 */
#include "app/game_run.h"

#include "app/install_layout.h"
#include "app/run_window.h"
#include "app/script_targets.h"
#include "app/start_scene.h"
#ifdef GIANTLEGS_HAS_GAME
#include "services/preference_manager.h"
#endif

#include <cstdio>

namespace gl::app {

namespace {

GameEngineSettings engineSettings(const Options& o, Window* window) {
    GameEngineSettings settings;
    settings.seed = o.seed;
    settings.window = window;
    settings.openSoundDevice = !o.headless;
    settings.contentDir = contentRoot(o).string();
    settings.fontPath = shippedFiles().font.string();
    return settings;
}

bool addInputs(GameRun& run, const Options& o) {
    if (run.window) run.inputs.add(*run.window);
    if (!o.script.empty()) {
        auto script = std::make_unique<InputScript>();
        std::string error;
        if (!script->load(o.script, error)) {
            std::fprintf(stderr, "giantlegs: %s\n", error.c_str());
            return false;
        }
        aimScriptAtScene(*script, *run.engine);
        // InputSources keeps a bare pointer, so the run takes ownership before the add; a script
        // still held by the local would die at the end of this block.
        run.script = std::move(script);
        run.inputs.add(*run.script);
    }
    if (o.autoplay) {
        AutoplaySettings settings;
        settings.skill = botSkillNamed(o.autoplaySkill).value_or(BotSkill{});
        settings.seed = o.seed;
        // One level to its end screen with --level and no --seconds; otherwise on and on.
        settings.playOn = !o.level || o.seconds.has_value();
        run.bot = std::make_unique<AutoplayBot>(*run.engine, settings);
        run.inputs.add(*run.bot);
    }
    run.engine->setInputSource(&run.inputs);
    return true;
}

}  // namespace

// Members are initialised in the header's order, not this list's: services must stay declared
// before window, whose placement file is looked up in services.folder.
GameRun::GameRun(const Options& o)
    : log(/*echo=*/true, /*echoNotes=*/o.verbose),
      services(o),
      window(openRunWindow(o, services.folder.file(kWindowStateFile))) {
    // This comes before connect, which is handed both the engine and systems.
    engine = makeGameEngine(engineSettings(o, window.get()), &systems);
    scenes = &engine->addSystem(std::make_unique<SceneLog>(*engine));
    services.connect(*engine, systems);
#ifdef GIANTLEGS_HAS_GAME
    // The program's own readers (the scene log's coin bank at the splash) come before any
    // scene's registry would name the store.
    game::PreferenceManager::attach(*engine);
#endif
}

std::unique_ptr<GameRun> buildRun(const Options& o) {
    auto run = std::make_unique<GameRun>(o);
    if (!loadStartScene(*run->engine, o)) return nullptr;
    if (!addInputs(*run, o)) return nullptr;
    return run;
}

}  // namespace gl::app
