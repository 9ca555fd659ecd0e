// Every generated level played whole by the bot, headless, in process, for several seeds: it
// reaches the end alive, and the end screen rates the run from the level's own score.
#include "tests/app/program_run_folder.h"
#include "tests/app/report_lookup.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

namespace gl::app::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// (level, seed)
class GeneratedLevelRun : public ProgramRunFolderWithParam<std::tuple<int, int>> {
protected:
    GeneratedLevelRun() : ProgramRunFolderWithParam("levels") {}
};

TEST_P(GeneratedLevelRun, TheBotReachesTheEndAlive) {
    const auto [level, seed] = GetParam();
    Options o = headlessOptions();
    o.level = level;
    o.seed = uint64_t(seed);
    o.autoplay = true;
    // No --seconds: a bot started at one level stops at its end screen (and its own time limit
    // ends a run that stalls).
    std::string out;
    ASSERT_EQ(runCapturingOutput(o, out), 0) << out;
    const json report = this->report();

    ASSERT_EQ(report["scene"]["buildIndex"], level);
    const std::string name = report["scene"]["name"];
    EXPECT_EQ(name.rfind("Level_" + std::to_string(level) + "_", 0), 0u) << name;

    const json levelFields = fieldsOf(report, "Managers/Level", "Level");
    const json player = fieldsOf(report, "Legs", "PlayerScript");
    ASSERT_FALSE(levelFields.is_null());
    ASSERT_FALSE(player.is_null());
    EXPECT_EQ(levelFields["myLevelNumber"], level);
    EXPECT_TRUE(player["reachedEndPoint"].get<bool>()) << out;
    EXPECT_GT(player["currentHealth"].get<float>(), 0.0f) << out;
    EXPECT_NE(out.find("reached the end"), std::string::npos) << out;

    // The bot has to fight its way through: humans die on the way, and a human is worth one
    // point, so the level's ceiling lies beyond every kill counted once: only combos and stomps
    // reach a full rating.
    const int killed = levelFields["HumansKilled"].get<int>();
    EXPECT_GE(killed, 15) << out;
    const float score = levelFields["currentScore"].get<float>();
    const float maxScore = levelFields["maxScore"].get<float>();
    EXPECT_LT(float(killed), maxScore) << out;
    EXPECT_GT(score, float(killed)) << "the bot's combos count for more than its kills\n" << out;
    const float progress = score / maxScore;
    int stars = 0;
    for (const char* star :
         {"Canvas/GameOver/Star1", "Canvas/GameOver/Star2", "Canvas/GameOver/Star3"})
        stars += activeAt(report, star) ? 1 : 0;
    EXPECT_EQ(stars, progress < 0.4f ? 1 : progress < 0.6f ? 2 : 3) << out;
    EXPECT_TRUE(activeAt(report, "Canvas/GameOver/Next"));

    // A play of 45 to 120 s for a player; the bot is quicker than most.
    const double seconds = report["gameTime"].get<double>();
    EXPECT_GT(seconds, 30.0) << out;
    EXPECT_LT(seconds, 120.0) << out;
}

INSTANTIATE_TEST_SUITE_P(Levels2To5, GeneratedLevelRun,
                         ::testing::Combine(::testing::Range(2, 6), ::testing::Values(1, 2, 3)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& param) {
                             return "Level" + std::to_string(std::get<0>(param.param)) + "Seed" +
                                    std::to_string(std::get<1>(param.param));
                         });

}  // namespace
}  // namespace gl::app::test
