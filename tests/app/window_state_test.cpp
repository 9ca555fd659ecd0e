// The window's remembered placement: read back as written, and a damaged file (or something
// other than a file) reported and ignored, in the file reader and in a whole run of the program
// with a window.
#include "app/window_state.h"
#include "app/game_app.h"
#include "app/register_engine_types.h"
#include "app/register_game_types.h"
#include "platform/core/log.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace gl::app::test {
namespace {

namespace fs = std::filesystem;

// Takes a window placement through three ways in: saveWindowState and loadWindowState on a file,
// parseWindowState on bare text, and runGame as a whole program run. An empty optional means no
// placement to use, whether the file is missing, damaged or of the wrong kind. The reason for a
// refusal is read from the problem string when parsing text, from the captured log when loading a
// file, and from the report's log after a run. Files go under the temp directory with the process
// id in their names, so test processes running side by side do not share them.
TEST(WindowStateFile, ReadsBackWhatWasSaved) {
    const fs::path file =
        fs::temp_directory_path() / ("giantlegs_window_" + std::to_string(::getpid()) + ".json");
    WindowPlacement placement;
    placement.position = Vec2{-300, 40};  // a monitor left of the main one
    placement.width = 600;
    placement.height = 1066;
    placement.fullscreen = true;
    ASSERT_TRUE(saveWindowState(file, placement));
    const std::optional<WindowPlacement> back = loadWindowState(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->position, placement.position);
    EXPECT_EQ(back->width, 600);
    EXPECT_EQ(back->height, 1066);
    EXPECT_TRUE(back->fullscreen);

    // The position is optional while width, height and fullscreen remain, so a saved file without
    // a spot must still load as a placement, only with an empty position.
    placement.position.reset();  // only ever fullscreen: the spot is not known
    ASSERT_TRUE(saveWindowState(file, placement));
    EXPECT_FALSE(loadWindowState(file)->position);
    fs::remove(file);
    EXPECT_FALSE(loadWindowState(file)) << "a first run has none";
}

// Matches a fragment of the problem text, not the whole message, so the wording around the named
// field may change. A rejected text must give no placement at all, even when the fields before the
// bad one were good.
TEST(WindowStateFile, DamageIsNamedAndNothingIsTaken) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // The cases also pin the rules of the format. A text without x and y is refused for its
    // missing "fullscreen", not for its position, yet x without y is refused naming "y": the two
    // come as a pair or not at all. Sizes of 0 and -9 are whole numbers out of range, while 500.5
    // and 1e300 are refused as the wrong sort of number. 99999999999 is beyond a 32-bit int, whose
    // largest value is 2147483647.
    const Case cases[] = {
        {"", "is not JSON"},
        {"{\"x\": 1, \"y\": 2, \"width\": 500", "is not JSON"},
        {"[1, 2, 3]", "is not a JSON object"},
        {"{\"width\": 500, \"height\": 900}", "\"fullscreen\""},
        {"{\"width\": 0, \"height\": 900, \"fullscreen\": false}", "\"width\" 0 is outside"},
        {"{\"width\": 500, \"height\": 1e300, \"fullscreen\": false}", "\"height\" is not"},
        {"{\"width\": 500, \"height\": -9, \"fullscreen\": false}", "\"height\" -9 is outside"},
        {"{\"width\": 500.5, \"height\": 900, \"fullscreen\": false}", "\"width\" is not"},
        {"{\"x\": 10, \"width\": 500, \"height\": 900, \"fullscreen\": false}", "\"y\""},
        {"{\"x\": 99999999999, \"y\": 0, \"width\": 500, \"height\": 900, \"fullscreen\": false}",
         "\"x\" 99999999999 is outside"},
        {"{\"width\": 500, \"height\": 900, \"fullscreen\": 1}", "\"fullscreen\""},
        {"{\"width\": \"wide\", \"height\": 900, \"fullscreen\": false}", "\"width\""},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(parseWindowState(c.text, problem)) << c.text;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.text << " -> " << problem;
    }
}

TEST(WindowStateFile, WhatIsNotAPlainFileIsNeitherWaitedOnNorReadNorReplaced) {
    // `make` puts the odd thing at the given path, and `problem` is a fragment the log line must
    // hold.
    struct Case {
        const char* label;
        std::function<void(const fs::path&)> make;
        const char* problem;
    };
    const Case cases[] = {
        // Opening a pipe for reading waits for a writer that never comes.
        {"named pipe", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
         "is a named pipe"},
        // Reading a link to an endless device fills memory.
        {"link to /dev/zero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
         "is a device"},
        {"too large",
         [](const fs::path& file) {
             // The 1 << 20 spaces (1,048,576 bytes) stand inside an otherwise complete object,
             // where JSON allows blanks, so size is the one reason to refuse it.
             std::ofstream(file) << "{\"width\": 540, \"height\": 960, \"fullscreen\": false"
                                 << std::string(1 << 20, ' ') << "}";
         },
         "is larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path dir =
            fs::temp_directory_path() / ("giantlegs_window_odd_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path file = dir / "window.json";
        c.make(file);
        // symlink_status looks at the link itself and not at its target, so the /dev/zero case
        // counts as a link here and a replaced link would show.
        const auto kind = fs::symlink_status(file).type();

        LogCapture log;
        EXPECT_FALSE(loadWindowState(file));
        // Exactly one line: the problem is reported, and reported once. The assertion also guards
        // the lines()[0] below.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(c.problem)) << log.lines()[0];
        // The oversized file is a regular one, so the refusal to save over it is not expected and
        // the case is left out here.
        if (kind != fs::file_type::regular) {
            EXPECT_FALSE(saveWindowState(file, WindowPlacement{}));
            EXPECT_EQ(fs::symlink_status(file).type(), kind) << "left as it was";
        }
        fs::remove_all(dir);
    }
}

TEST(WindowStateFile, ADamagedFileIsReportedAndTheGameStillOpensAndSavesAFreshOne) {
    registerEngineTypes();
    registerGameTypes();
    const fs::path dir =
        fs::temp_directory_path() / ("giantlegs_window_run_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Cut off in the middle of a value and ended with a control byte and 0xff, a byte that valid
    // UTF-8 never contains.
    std::ofstream(dir / "window.json") << "{\"width\": 540, \"height\": \x01\xff";

    // `headless` is not set, unlike in the tutorial runs, so the window code takes part. 0.2 s in
    // steps of 0.02 s makes ten frames.
    Options o;
    o.level = 1;
    o.seconds = 0.2;
    o.fixedDt = 0.02;
    o.dataDir = dir.string();
    o.report = (dir / "report.json").string();
    ASSERT_EQ(runGame(o), 0) << "a window's damaged memory never stops the game";
    std::ifstream in(o.report);
    const nlohmann::json report = nlohmann::json::parse(in);
    EXPECT_EQ(report["scene"]["buildIndex"], 1);
    bool reported = false;
    for (const auto& line : report["log"])
        reported = reported || line.get<std::string>().find((dir / "window.json").string() +
                                                            " is not JSON") != std::string::npos;
    EXPECT_TRUE(reported) << report["log"].dump(1);

    // Read only after runGame has returned, when the run has replaced the damaged text with its
    // own placement.
    const std::optional<WindowPlacement> saved = loadWindowState(dir / "window.json");
    ASSERT_TRUE(saved) << "the run leaves a sound file for the next";
    EXPECT_GT(saved->height, saved->width) << "portrait";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace gl::app::test
