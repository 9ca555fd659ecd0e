// The pause and settings panels in whole program runs: the pause panel's Restart plays the level
// again and Quit ends the program; a choice made behind the splash's gear is saved in the
// preference store the levels read, not only kept for the run.
#include "tests/app/program_run_folder.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace gl::app::test {
namespace {

using nlohmann::json;

class PauseSettingsRun : public ProgramRunFolder {
protected:
    PauseSettingsRun() : ProgramRunFolder("pause") {}

    // Plays from the splash (level 0) or a level for `seconds`, with a script of inputs.
    json play(int level, double seconds, const json& script, bool autoplay = false) {
        Options o = scriptedOptions(script.dump());
        if (level > 0) o.level = level;
        o.seconds = seconds;
        o.autoplay = autoplay;
        return ProgramRunFolder::play(o);
    }
};

TEST_F(PauseSettingsRun, RestartPlaysTheLevelAgainAndQuitEndsTheProgram) {
    const json restarted =
        play(2, 2.0,
             json::array({{{"at", 0.4}, {"key", "Escape"}},
                          {{"at", 0.8}, {"click", "Canvas/PauseMenu/Panel/Restart"}}}));
    std::vector<int> visited;
    for (const auto& scene : restarted["scenesVisited"]) visited.push_back(scene["buildIndex"]);
    EXPECT_EQ(visited, (std::vector<int>{2, 2}));
    EXPECT_GT(restarted["gameTime"].get<double>(), 0.5) << "the new level plays at full speed";

    const json quit = play(2, 5.0,
                           json::array({{{"at", 0.4}, {"key", "P"}},
                                        {{"at", 0.8}, {"click", "Canvas/PauseMenu/Panel/Quit"}}}));
    EXPECT_LT(quit["frames"].get<int>(), 100) << "the run went on after Quit";
}

TEST_F(PauseSettingsRun, TheBotPlaysOnFromAPauseAfterTheCountdown) {
    const json report =
        play(2, 6.0, json::array({{{"at", 1.0}, {"key", "Escape"}}}), /*autoplay=*/true);
    // One second before the pause, three of countdown, then about two of play again.
    EXPECT_GT(report["gameTime"].get<double>(), 1.5) << "the bot stood at the pause panel";
    EXPECT_LT(report["gameTime"].get<double>(), 4.0) << "the countdown was not waited out";
}

TEST_F(PauseSettingsRun, ALanguageChosenOnTheSplashIsSavedForTheLevels) {
    const json report =
        play(0, 1.0,
             json::array({{{"at", 0.3}, {"click", "Canvas/Gear"}},
                          {{"at", 0.6}, {"click", "Canvas/Settings/Shade/Box/Language/Value"}}}));
    EXPECT_EQ(report["preferences"].value("Language", -1), 1) << report["preferences"].dump();
}

}  // namespace
}  // namespace gl::app::test
