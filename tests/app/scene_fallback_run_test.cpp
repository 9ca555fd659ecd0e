// A later level whose file is damaged, met during play: the run goes back to a scene that
// works, says so, forgets the saved level that pointed at the broken one and fails at exit.
#include "app/scene_fallback.h"
#include "program_run_folder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace gl::app::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

class SceneFallbackRun : public ProgramRunFolder {
protected:
    SceneFallbackRun() : ProgramRunFolder("scene_fallback") {}
};

TEST_F(SceneFallbackRun, ADamagedLevelSendsTheRunBackToTheSplashAndFailsItsExitCode) {
    const fs::path content = dir / "content";
    fs::copy(GIANTLEGS_TEST_CONTENT_DIR, content, fs::copy_options::recursive);
    const fs::path level2 = content / "scenes" / "Level_2_Harbour.json";
    std::stringstream whole;
    whole << std::ifstream(level2).rdbuf();
    const std::string text = whole.str();
    std::ofstream(level2, std::ios::trunc) << text.substr(0, text.size() / 2);
    // The last launch reached level 2: the splash continues there.
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "prefs.json") << json{{"values", {{"CurrentLevel", 2}}}}.dump();

    Options o = scriptedOptions("[]");
    o.contentDir = content.string();
    o.seconds = 12.0;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = runGame(o);
    testing::internal::GetCapturedStdout();
    const std::string terminal = testing::internal::GetCapturedStderr();

    EXPECT_NE(code, 0);
    EXPECT_NE(terminal.find("scene 2 \"Level_2_Harbour\" cannot be loaded; going back to scene 0"),
              std::string::npos)
        << terminal;
    const json r = report();
    std::vector<std::string> visited;
    for (const json& scene : r["scenesVisited"]) visited.push_back(scene["name"]);
    EXPECT_EQ(visited,
              (std::vector<std::string>{"splash", "Level_2_Harbour", "splash", "Level_1_Meadow"}));
    EXPECT_EQ(r["preferences"].value("CurrentLevel", 0), 1);
}

}  // namespace
}  // namespace gl::app::test
