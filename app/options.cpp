#include "app/options.h"

#include "app/bot_skill.h"
#include "app/install_layout.h"
#include "platform/core/float_chars.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace gl::app {

namespace {

// A number flag takes a plain finite number: NaN never compares, so a range check alone lets it
// through, and infinity or NaN as a frame step or a duration would play forever.
CLI::Validator finiteNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double value = 0.0;
            const char* end = text.data() + text.size();
            const auto [ptr, ec] = doubleFromChars(text.data(), end, value);
            if (ec != std::errc() || ptr != end) return "'" + text + "' is not a number";
            if (!std::isfinite(value)) return "'" + text + "' is not a finite number";
            return {};
        },
        "NUMBER");
}

// A seed is a whole number that fits the random generator's 64 bits, written plainly: the
// converter would otherwise take a larger number, or a negative one, as the largest seed.
CLI::Validator seedNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            uint64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [ptr, ec] = std::from_chars(text.data(), end, value);
            if (ec == std::errc::result_out_of_range)
                return "'" + text + "' is larger than the largest seed, " +
                       std::to_string(std::numeric_limits<uint64_t>::max());
            if (ec != std::errc() || ptr != end || text.empty())
                return "'" + text + "' is not a whole number from 0 to " +
                       std::to_string(std::numeric_limits<uint64_t>::max());
            return {};
        },
        "N");
}

// An empty name would quietly stand for the default (or for no file at all).
CLI::Validator nonEmptyPath() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return text.empty() ? "an empty name names no file or folder" : std::string();
        },
        "PATH");
}

}  // namespace

std::optional<int> parseOptions(int argc, char** argv, Options& o) {
    CLI::App cli{"Giant Legs: tap the ground and the giant legs step there."};
    cli.add_flag("--headless", o.headless,
                 "Run with no window and no sound device (needs --seconds or --autoplay)");
    cli.add_flag("--fullscreen", o.fullscreen, "Fill the screen (F11 or Alt+Enter switches)");
    cli.add_flag("--verbose", o.verbose,
                 "Also print the game's running notes: analytics events, attribution, taps on "
                 "the interface");
    cli.add_flag("--check-content", o.checkContent,
                 "Load every scene and template, report every problem, and exit");
    auto* autoplay =
        cli.add_flag("--autoplay{expert}", o.autoplaySkill,
                     "A bot plays: it taps ahead along the path and stomps, level after level "
                     "(with --level N it stops at that level's end screen); =SKILL plays as one "
                     "of: " +
                         botSkillNames())
            ->check(CLI::Validator(
                [](std::string& name) -> std::string {
                    if (botSkillNamed(name)) return {};
                    return "no skill '" + name + "' (one of: " + botSkillNames() + ")";
                },
                "SKILL"));
    auto* level =
        cli.add_option("--level", o.level, "Start at this build index (1-5) instead of the splash")
            ->check(finiteNumber())
            ->check(CLI::Range(0, 1000));
    cli.add_option("--scene", o.scene,
                   "Start at the scene of this name in the build list (\"Practice\")")
        ->excludes(level);
    cli.add_option("--seconds", o.seconds, "Stop after this many seconds")
        ->check(finiteNumber())
        ->check(CLI::Range(0.0, 86400.0));
    cli.add_option("--fixed-dt", o.fixedDt, "A fixed frame step in seconds, for repeatable runs")
        ->check(finiteNumber())
        ->check(CLI::Range(0.0001, 1.0));
    cli.add_option("--seed", o.seed, "Seed of the game's random numbers")->check(seedNumber());
    cli.add_option("--screenshot", o.screenshot, "Write the last frame drawn to this PNG file")
        ->check(nonEmptyPath());
    cli.add_option("--data-dir", o.dataDir, "Keep saved progress and records in this folder")
        ->check(nonEmptyPath());
    cli.add_option("--content-dir", o.contentDir, "Load content from this folder")
        ->check(nonEmptyPath());
    cli.add_option("--script", o.script, "Play the timed inputs of this JSON file")
        ->check(CLI::ExistingFile);
    cli.add_option("--report", o.report, "Write a JSON report of the run to this file at exit")
        ->check(nonEmptyPath());
    cli.set_version_flag("--version", std::string("giantlegs ") + GIANTLEGS_VERSION);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    o.autoplay = autoplay->count() > 0;
    // Without a window nothing ends a run but the clock or the bot: a headless run with neither
    // would play no frame at all, or never stop.
    if (o.headless && !o.checkContent && !o.seconds && !o.autoplay) {
        std::fprintf(stderr,
                     "giantlegs: --headless needs to know when to stop: give --seconds S, or "
                     "--autoplay (with --level N the bot stops at that level's end screen)\n");
        return 2;
    }
    return std::nullopt;
}

std::filesystem::path contentRoot(const Options& o) {
    // The folder given is taken as it stands, with no fallback to the shipped content if it is
    // missing or incomplete.
    if (!o.contentDir.empty()) return std::filesystem::path(o.contentDir);
    return shippedFiles().content;
}

}  // namespace gl::app
