// The program end to end, in process: the shipped content, a scripted run and its report, and
// the content check on a broken copy.
#include "app/game_app.h"
#include "app/register_engine_types.h"
#include "app/register_game_types.h"
#include "platform/services/preference_store.h"
#include "tests/app/report_lookup.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

namespace gl::app::test {
namespace {

namespace fs = std::filesystem;

// Runs the whole game, or its content check, inside the test process and judges it by exit code,
// by what it printed or by the JSON report it left on disk. The fixture gives each test an empty
// folder for saved data, input scripts, reports and content copies. A test first writes the files
// the program is to read, then fills an Options and makes the call, then looks at the results.
// Runs that share a data folder see each other's saves, which one test relies on and another
// avoids.
class ProgramRun : public ::testing::Test {
protected:
    ProgramRun() {
        registerEngineTypes();
        registerGameTypes();
        // The process id keeps test processes running at the same time apart. Tests within one
        // process get the same path, so whatever is there is removed first: a leftover prefs.json
        // could change the level a launch continues at.
        dir = fs::temp_directory_path() / ("giantlegs_run_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~ProgramRun() override { fs::remove_all(dir); }
    void write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file, so a run started right after reads the whole text. An existing file is
        // replaced.
        std::ofstream(file) << text;
    }
    fs::path dir;
};

TEST_F(ProgramRun, SplashLeadsIntoTheFirstLevel) {
    Options o;
    o.headless = true;
    o.seconds = 6.0;
    o.fixedDt = 0.02;
    o.dataDir = (dir / "data").string();
    o.report = (dir / "report.json").string();
    ASSERT_EQ(runGame(o), 0);

    std::ifstream in(o.report);
    const nlohmann::json report = nlohmann::json::parse(in);
    EXPECT_EQ(report["scene"]["buildIndex"], 1);
    EXPECT_EQ(report["scene"]["name"], "Level_1_Meadow");
    EXPECT_EQ(fieldsOf(report, "Managers/Level", "Level")["myLevelNumber"], 1);
}

TEST_F(ProgramRun, TheNextLaunchContinuesAtTheLevelReached) {
    // Both calls use the same data folder, which is how the second learns what the first reached;
    // the report file is overwritten each time. The exit code is checked with EXPECT because
    // gtest's ASSERT macros return without a value and cannot stand in a lambda that returns one.
    auto run = [&](std::optional<int> level, double seconds) {
        Options o;
        o.headless = true;
        o.level = level;
        o.seconds = seconds;
        o.fixedDt = 0.02;
        o.dataDir = (dir / "data").string();
        o.report = (dir / "report.json").string();
        EXPECT_EQ(runGame(o), 0);
        std::ifstream in(o.report);
        return nlohmann::json::parse(in);
    };
    run(3, 0.5);  // level 3 played a moment, then the game is closed
    const nlohmann::json report = run(std::nullopt, 6.0);  // a launch from the splash
    EXPECT_EQ(report["scene"]["buildIndex"], 3);
    EXPECT_EQ(report["scene"]["name"], "Level_3_Quarry");
    EXPECT_EQ(report["preferences"]["CurrentLevel"], 3) << report["preferences"].dump();
}

TEST_F(ProgramRun, ScriptedClickShowsInTheReport) {
    // Level 1's tutorial was finished before, so nothing covers the button or holds time still.
    fs::create_directories(dir / "data");
    PreferenceStore prefs(dir / "data" / "prefs.json");
    prefs.set("ShownTutorial", 1);
    ASSERT_TRUE(prefs.flush());
    // The stomp button is held back for its first cool-down (6 s); click it after that.
    write(dir / "script.json", R"([{"at": 6.5, "click": "Canvas/GamePlay/StompButton"}])");
    Options o;
    o.headless = true;
    o.level = 1;
    o.seconds = 7.0;
    o.fixedDt = 0.02;
    o.dataDir = (dir / "data").string();
    o.script = (dir / "script.json").string();
    o.report = (dir / "report.json").string();
    ASSERT_EQ(runGame(o), 0);

    std::ifstream in(o.report);
    const nlohmann::json report = nlohmann::json::parse(in);
    // 7.0 s at a fixed 0.02 s step is 350 frames, whatever the speed of the machine.
    EXPECT_EQ(report["frames"], 350);
    EXPECT_EQ(report["scene"]["buildIndex"], 1);
    EXPECT_EQ(fieldsOf(report, "Canvas/GamePlay/StompButton", "ButtonClick")["clicks"], 1);
    bool stompSent = false;
    for (const auto& call : report["analytics"])
        stompSent = stompSent || call.dump().find("Stomp Pressed") != std::string::npos;
    EXPECT_TRUE(stompSent) << report["analytics"].dump();
    for (const auto& object : report["objects"]) {
        if (object["path"] == "Canvas/GamePlay/StompButton/Blocker") {
            EXPECT_TRUE(object["active"]) << "the press starts the next cool-down";
        }
    }
}

TEST_F(ProgramRun, SameSeedStepAndScriptEndOnTheSameStateHash) {
    write(dir / "script.json", R"([{"at": 0.5, "tap": [300, 700]}, {"at": 1.5, "tap": [240, 900]},
                                  {"at": 2.5, "tap": [320, 800]}])");
    // Each run in a data folder of its own, so none starts on what another saved.
    const auto hashOf = [&](uint64_t seed, const std::string& name) {
        Options o;
        o.headless = true;
        o.level = 1;
        o.seconds = 4.0;
        o.fixedDt = 0.02;
        o.seed = seed;
        o.dataDir = (dir / name).string();
        o.script = (dir / "script.json").string();
        o.report = (dir / (name + ".json")).string();
        EXPECT_EQ(runGame(o), 0);
        std::ifstream in(o.report);
        const nlohmann::json report = nlohmann::json::parse(in);
        EXPECT_TRUE(report["stateHash"].is_string());
        return report["stateHash"].get<std::string>();
    };
    // Seed 7 is played twice with the same step and script, then seed 8 once. The equal pair would
    // differ if, say, wall-clock time or the data folder's name got into the hash.
    const std::string first = hashOf(7, "a");
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(hashOf(7, "b"), first);
    EXPECT_NE(hashOf(8, "c"), first) << "another seed spawns and walks otherwise";
}

TEST_F(ProgramRun, AHeadlessScreenshotIsDrawnOffscreenAtTheWindowsSize) {
    Options o;
    o.headless = true;
    o.level = 1;
    o.seconds = 0.2;
    o.fixedDt = 0.02;
    o.dataDir = (dir / "data").string();
    o.screenshot = (dir / "shot.png").string();
    testing::internal::CaptureStdout();
    const int code = runGame(o);
    const std::string out = testing::internal::GetCapturedStdout();
    // The capture is ended before this check: a failed ASSERT leaves the test at once, and gtest
    // allows only one stdout capture at a time, so one left open would break the next.
    ASSERT_EQ(code, 0);
    EXPECT_NE(out.find("screenshot written to " + o.screenshot), std::string::npos) << out;

    std::ifstream in(o.screenshot, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // PNG stores numbers with the highest byte first. The cast to uint8_t matters where char is
    // signed: 960 is the bytes 0, 0, 3, 0xC0, giving 3 * 256 + 192, but a sign-extended 0xC0 would
    // fill the upper bits with ones.
    auto bigEndian = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | uint8_t(png[at + i]);
        return v;
    };
    // After the 8-byte signature come the first chunk's 4-byte length and 4-byte type, so IHDR's
    // data starts at byte 16 with the width, and the height follows at 20.
    EXPECT_EQ(bigEndian(16), 540u) << "the portrait window's width";
    EXPECT_EQ(bigEndian(20), 960u) << "the portrait window's height";
}

TEST_F(ProgramRun, ABrokenScriptIsRefusedBeforeAnythingPlays) {
    // A tap needs two screen coordinates; with one the entry is malformed though the JSON itself
    // parses. Entries are counted from 0, so the message below names entry 0.
    write(dir / "script.json", R"([{"at": 1, "tap": [1]}])");
    Options o;
    o.headless = true;
    o.level = 1;
    o.seconds = 1.0;
    o.fixedDt = 0.02;
    o.dataDir = (dir / "data").string();
    o.script = (dir / "script.json").string();
    o.report = (dir / "report.json").string();
    testing::internal::CaptureStderr();
    EXPECT_NE(runGame(o), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(o.script + ": entry 0"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(o.report)) << "no run, so no report of one";
}

TEST_F(ProgramRun, ContentCheckPassesShippedContentAndNamesTheFaultOfABrokenCopy) {
    Options o;
    EXPECT_EQ(runContentCheck(o), 0);

    // The copy is broken in three ways before a single check: a value of the wrong type, a file
    // that is not JSON and a required reference set to null. All three messages are expected from
    // that one call, so the check must go on after its first fault.
    const fs::path copy = dir / "content";
    fs::copy(GIANTLEGS_TEST_CONTENT_DIR, copy, fs::copy_options::recursive);
    std::ifstream in(copy / "scenes/splash.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    in.close();
    const std::string from = R"("fontSize": 130)";
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(), R"("fontSize": "huge")");
    write(copy / "scenes/splash.json", text);
    write(copy / "animations/Broken.json", "{");
    // The legs' end point is wiring the level cannot do without.
    std::ifstream levelIn(copy / "scenes/Level_1_Meadow.json");
    std::string level((std::istreambuf_iterator<char>(levelIn)), {});
    levelIn.close();
    const std::string wired = R"("EndPosition": "EndPoint")";
    ASSERT_NE(level.find(wired), std::string::npos);
    level.replace(level.find(wired), wired.size(), R"("EndPosition": null)");
    write(copy / "scenes/Level_1_Meadow.json", level);

    o.contentDir = copy.string();
    testing::internal::CaptureStderr();
    EXPECT_NE(runContentCheck(o), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("scenes/splash.json: Canvas/Title: Text.fontSize"), std::string::npos)
        << err;
    EXPECT_NE(err.find("animations/Broken.json"), std::string::npos)
        << "animations are content too";
    EXPECT_NE(err.find("scenes/Level_1_Meadow.json: Legs: PlayerScript.EndPosition: required"),
              std::string::npos)
        << err;

    // The same Options still point at the broken copy, and with no level set the run starts at the
    // splash, whose font size is damaged.
    o.headless = true;
    o.seconds = 0.1;
    o.dataDir = (dir / "data").string();
    testing::internal::CaptureStderr();
    EXPECT_NE(runGame(o), 0) << "a broken start scene is refused, not played";
    testing::internal::GetCapturedStderr();
}

TEST_F(ProgramRun, ContentCheckRefusesContentThatLoadsButCannotPlay) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
        const char* line;
    };
    // Swaps the first occurrence only. A failed ASSERT returns from this lambda alone, so the file
    // is left as it was and the case goes on to the check, with the failure recorded.
    const auto replaceIn = [this](const fs::path& file, const std::string& from,
                                  const std::string& to) {
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        in.close();
        ASSERT_NE(text.find(from), std::string::npos) << from;
        text.replace(text.find(from), from.size(), to);
        write(file, text);
    };
    const Case cases[] = {
        {"no scenes", [this](const fs::path& c) { write(c / "scenes.json", "[]"); },
         "scenes.json: the list holds no scene"},
        {"no leg animation", [](const fs::path& c) { fs::remove(c / "animations/Leg.json"); },
         "scenes/Level_1_Meadow.json: Legs/LeftLeg: Animator.controller: no animation controller "
         "\"Leg\": animations/Leg.json is missing"},
        {"no intro", [](const fs::path& c) { fs::remove(c / "animations/Intro.json"); },
         "scenes/splash.json: Intro: Animator.controller: no animation controller \"Intro\""},
        {"a garbage sound",
         [&](const fs::path& c) {
             // The header words are those of a WAV file, but no readable sound follows. Level 1 is
             // then pointed at this path in place of the stock name, so that the check has to open
             // the file.
             write(c / "sounds/meadow.wav", "RIFF0000WAVEnot a sound at all");
             replaceIn(c / "scenes/Level_1_Meadow.json", R"("bgMusicClip": "music_meadow")",
                       R"("bgMusicClip": "sounds/meadow.wav")");
         },
         "scenes/Level_1_Meadow.json: Managers/Audio: AudioManager.bgMusicClip: sound clip "
         "\"sounds/meadow.wav\": the file is not a sound that can be read"},
        {"an unknown sound",
         [&](const fs::path& c) {
             replaceIn(c / "scenes/Level_1_Meadow.json", R"(["footstep"])", R"(["fotstep"])");
         },
         "LocalSoundPlayer.randomGroupedClips: no sound clip \"fotstep\": not a stock sound, and "
         "no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path copy = dir / "content";
        // Starts from the shipped content again, so the damage of one case cannot hide or add to
        // that of the next.
        fs::remove_all(copy);
        fs::copy(GIANTLEGS_TEST_CONTENT_DIR, copy, fs::copy_options::recursive);
        c.damage(copy);
        Options o;
        o.contentDir = copy.string();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_NE(runContentCheck(o), 0);
        testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.line), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace gl::app::test
