// The first level played whole, headless, in process: the bot's route to the end screen with
// its rating, and legs that stand still until the humans have stabbed them to death.
#include "app/autoplay_bot.h"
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

namespace gl::app::test {
namespace {

namespace fs = std::filesystem;

class LevelRun : public ::testing::Test {
protected:
    LevelRun() {
        registerEngineTypes();
        registerGameTypes();
        dir = fs::temp_directory_path() / ("giantlegs_level_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~LevelRun() override { fs::remove_all(dir); }

    // Level 1's tutorial was finished before: the level plays from its first frame.
    void saveTutorialMark() {
        fs::create_directories(dir / "data");
        PreferenceStore store(dir / "data" / "prefs.json");
        store.set("ShownTutorial", 1);
        ASSERT_TRUE(store.flush());
    }

    // Plays level 1 with a fixed step and seed; returns the report, the program's output in
    // `out`.
    nlohmann::json play(bool autoplay, double seconds, std::string& out) {
        Options o;
        o.headless = true;
        o.level = 1;
        o.fixedDt = 0.02;
        o.seed = 7;
        o.autoplay = autoplay;
        if (seconds > 0.0) o.seconds = seconds;
        o.dataDir = (dir / "data").string();
        o.report = (dir / "report.json").string();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = runGame(o);
        out = testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 0);
        std::ifstream in(o.report);
        return nlohmann::json::parse(in);
    }
    fs::path dir;
};

int starsShown(const nlohmann::json& report) {
    int n = 0;
    for (const char* star :
         {"Canvas/GameOver/Star1", "Canvas/GameOver/Star2", "Canvas/GameOver/Star3"})
        n += activeAt(report, star) ? 1 : 0;
    return n;
}

TEST_F(LevelRun, BotReachesTheEndAndTheEndScreenRatesTheRun) {
    std::string out;
    const nlohmann::json report = play(/*autoplay=*/true, 0.0, out);
    ASSERT_EQ(report["scene"]["buildIndex"], 1);

    const nlohmann::json level = fieldsOf(report, "Managers/Level", "Level");
    const nlohmann::json player = fieldsOf(report, "Legs", "PlayerScript");
    ASSERT_FALSE(level.is_null());
    ASSERT_FALSE(player.is_null());
    EXPECT_TRUE(player["reachedEndPoint"].get<bool>());
    EXPECT_GT(player["currentHealth"].get<float>(), 0.0f);

    const float score = level["currentScore"].get<float>();
    const int killed = level["HumansKilled"].get<int>();
    // Level 1's four spawners send at most 24 humans; the route meets every one of them.
    EXPECT_GE(killed, 8) << "the route walks through every spawner's humans";
    EXPECT_GE(score, float(killed)) << "each kill scores at least its base of 1";

    EXPECT_TRUE(activeAt(report, "Canvas/GameOver"));
    EXPECT_FALSE(activeAt(report, "Canvas/GamePlay"));
    EXPECT_TRUE(activeAt(report, "Canvas/GameOver/Next")) << "a won level offers the way on";
    // The rating: one star below 40 % of the level's best score, three from 60 %, two between.
    const float progress = score / level["maxScore"].get<float>();
    const int expectedStars = progress < 0.4f ? 1 : progress < 0.6f ? 2 : 3;
    EXPECT_GT(progress, 0.4f) << "the bot kills enough for more than one star";
    EXPECT_EQ(starsShown(report), expectedStars);
    EXPECT_NE(fieldsOf(report, "Canvas/GameOver/Cheer", "Text")["text"], "");
    EXPECT_EQ(fieldsOf(report, "Canvas/GameOver/Kills/Value", "Text")["text"],
              std::to_string(killed));

    // The summary the program prints is the level's own state.
    EXPECT_NE(out.find("humans killed " + std::to_string(killed)), std::string::npos) << out;
    EXPECT_NE(out.find("reached the end"), std::string::npos) << out;

    // The same seed and step play the same game (from a first start again, tutorial included).
    fs::remove_all(dir / "data");
    std::string again;
    const nlohmann::json replay = play(true, 0.0, again);
    EXPECT_EQ(fieldsOf(replay, "Managers/Level", "Level")["currentScore"], level["currentScore"]);
    EXPECT_EQ(replay["frames"], report["frames"]);
}

TEST_F(LevelRun, LegsThatStandStillDieAndTheNextButtonIsHidden) {
    saveTutorialMark();  // the tutorial's first step would hold the untouched game still
    std::string out;
    const nlohmann::json report = play(/*autoplay=*/false, 60.0, out);
    const nlohmann::json player = fieldsOf(report, "Legs", "PlayerScript");
    ASSERT_FALSE(player.is_null());
    EXPECT_LE(player["currentHealth"].get<float>(), 0.0f);
    EXPECT_FALSE(player["reachedEndPoint"].get<bool>());
    EXPECT_TRUE(activeAt(report, "Canvas/GameOver"));
    EXPECT_FALSE(activeAt(report, "Canvas/GameOver/Next"));
    EXPECT_TRUE(activeAt(report, "Canvas/GameOver/Replay"));
    EXPECT_EQ(starsShown(report), 1) << "nothing was killed: the lowest rating";
}

}  // namespace
}  // namespace gl::app::test
