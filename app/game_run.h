#pragma once
// Everything one run of the program holds, built from the command line in the order the pieces
// need each other: the log the report keeps, the outside services, the window (or none), the
// game's engine with its content and start scene, and the input sources. The members are torn
// down in reverse, so the engine goes before the window (the renderer frees its GL objects in
// the window's context) and before the services (its preference saver flushes as it goes).
#include "app/autoplay_bot.h"
#include "app/game_engine.h"
#include "app/input_script.h"
#include "app/input_sources.h"
#include "app/options.h"
#include "app/run_services.h"
#include "app/scene_log.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/window.h"

#include <memory>

namespace gl::app {

// The window's placement, remembered in the data folder.
inline constexpr const char* kWindowStateFile = "window.json";

struct GameRun {
    // The services, the window and the engine wired to them; no content yet.
    explicit GameRun(const Options& options);
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Problems reach stderr, notes only with --verbose; the report keeps every line.
    LogCapture log;
    RunServices services;
    std::unique_ptr<Window> window;  // null: headless
    GameSystems systems;
    std::unique_ptr<Engine> engine;
    SceneLog* scenes = nullptr;           // owned by the engine, there before the first load
    std::unique_ptr<InputScript> script;  // --script
    std::unique_ptr<AutoplayBot> bot;     // --autoplay
    InputSources inputs;                  // the window's first, then the script's, then the bot's
};

// The run with its start scene loaded and its inputs in place; null, with the reason on stderr,
// when the content or a file named on the command line cannot be used.
std::unique_ptr<GameRun> buildRun(const Options& options);

}  // namespace gl::app
