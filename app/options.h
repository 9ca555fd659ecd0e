#pragma once
// The program's command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace gl::app {

struct Options {
    bool headless = false;
    bool fullscreen = false;
    bool checkContent = false;
    bool verbose = false;   // the game's log lines and the analytics calls reach the terminal
    bool autoplay = false;  // a bot plays the level to its end screen
    std::string autoplaySkill = "expert";  // how well it plays (app/bot_skill.h)
    std::optional<int> level;              // build index to start at, instead of the splash scene
    std::string scene;                     // name of a build-list scene to start at, instead
    std::optional<double> seconds;         // stop after this much real (loop) time
    std::optional<double> fixedDt;         // a fixed frame step, for repeatable runs
    uint64_t seed = 1;
    std::string screenshot;  // a PNG written from the last frame drawn
    std::string dataDir;     // empty: the user's data folder
    std::string contentDir;  // empty: the content shipped with the build
    std::string script;      // timed inputs (JSON)
    std::string report;      // a JSON report written at exit
};

// Parses argv. Returns an exit code when the program should stop at once (help, version, or a
// bad flag, already reported on the terminal).
std::optional<int> parseOptions(int argc, char** argv, Options& out);

// The content folder a run reads: --content-dir, else the content shipped with the program.
std::filesystem::path contentRoot(const Options& options);

}  // namespace gl::app
