// The bot's skills stay in their order on the first and the last level: over a few seeds the
// expert wins at least as often as the novice, the novice at least as often as a player who
// never taps, and one who never taps always loses.
#include "tests/app/program_run_folder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace gl::app::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Whether `skill` won `level` with `seed`, from the level's record in the run's report.
bool wins(int level, const std::string& skill, int seed) {
    const fs::path dir = fs::temp_directory_path() /
                         ("giantlegs_skills_" + std::to_string(::getpid()) + "_" +
                          std::to_string(level) + "_" + skill + "_" + std::to_string(seed));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Options o;
    o.headless = true;
    o.level = level;
    o.fixedDt = 0.02;
    o.seed = uint64_t(seed);
    o.autoplay = true;
    o.autoplaySkill = skill;
    o.dataDir = (dir / "data").string();  // fresh: level 1 shows its tutorial
    o.report = (dir / "report.json").string();
    std::string out;
    EXPECT_EQ(runCapturingOutput(o, out), 0) << out;
    const json report = json::parse(std::ifstream(o.report));
    fs::remove_all(dir);
    bool won = false;
    bool seen = false;
    for (const json& visit : report["scenesVisited"])
        if (visit["buildIndex"] == level && visit.contains("level")) {
            won = visit["level"]["won"].get<bool>();
            seen = true;
        }
    EXPECT_TRUE(seen) << skill << " never played level " << level;
    // Every run comes to an end screen, won or lost: none is cut off by the bot's time limit.
    EXPECT_LT(report["gameTime"].get<double>(), 300.0) << skill << " seed " << seed;
    return won;
}

class SkillOrder : public ::testing::TestWithParam<int> {
protected:
    SkillOrder() {
        registerEngineTypes();
        registerGameTypes();
    }
};

TEST_P(SkillOrder, BetterPlayersWinAtLeastAsOften) {
    const int level = GetParam();
    std::map<std::string, int> won;
    for (const char* skill : {"expert", "novice", "idle"})
        for (int seed = 1; seed <= 3; ++seed) won[skill] += wins(level, skill, seed) ? 1 : 0;
    EXPECT_GE(won["expert"], won["novice"]);
    EXPECT_GE(won["novice"], won["idle"]);
    EXPECT_EQ(won["idle"], 0);
    EXPECT_GT(won["expert"], 0);
}

INSTANTIATE_TEST_SUITE_P(FirstAndLast, SkillOrder, ::testing::Values(1, 5),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return "Level" + std::to_string(param.param);
                         });

}  // namespace
}  // namespace gl::app::test
