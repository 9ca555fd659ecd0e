#include "app/options.h"

#include <CLI/CLI.hpp>

namespace gl::app {

std::optional<int> parseOptions(int argc, char** argv, Options& o) {
    CLI::App cli{"Giant Legs: tap the ground and the giant legs step there."};
    cli.add_flag("--headless", o.headless, "Run with no window and no sound device");
    cli.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
    cli.add_flag("--check-content", o.checkContent,
                 "Load every scene and template, report every problem, and exit");
    cli.add_flag("--autoplay", o.autoplay,
                 "A bot plays: it taps ahead along the path, stomps, and stops at the end screen");
    auto* level =
        cli.add_option("--level", o.level, "Start at this build index (1-5) instead of the splash")
            ->check(CLI::Range(0, 1000));
    cli.add_option("--scene", o.scene,
                   "Start at the scene of this name in the build list (\"Practice\")")
        ->excludes(level);
    cli.add_option("--seconds", o.seconds, "Stop after this many seconds")
        ->check(CLI::Range(0.0, 86400.0));
    cli.add_option("--fixed-dt", o.fixedDt, "A fixed frame step in seconds, for repeatable runs")
        ->check(CLI::Range(0.0001, 1.0));
    cli.add_option("--seed", o.seed, "Seed of the game's random numbers");
    cli.add_option("--screenshot", o.screenshot, "Write the last frame drawn to this PNG file");
    cli.add_option("--data-dir", o.dataDir, "Keep saved progress and records in this folder");
    cli.add_option("--content-dir", o.contentDir, "Load content from this folder");
    cli.add_option("--script", o.script, "Play the timed inputs of this JSON file")
        ->check(CLI::ExistingFile);
    cli.add_option("--report", o.report, "Write a JSON report of the run to this file at exit");
    cli.set_version_flag("--version", std::string("giantlegs ") + GIANTLEGS_VERSION);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    return std::nullopt;
}

std::filesystem::path contentRoot(const Options& o) {
    return o.contentDir.empty() ? std::filesystem::path(GIANTLEGS_CONTENT_DIR)
                                : std::filesystem::path(o.contentDir);
}

}  // namespace gl::app
