// The settings in whole program runs: a choice made behind the splash's gear is saved in the
// preference store the levels read, not only kept for the run.
#include "app/game_app.h"
#include "app/register_engine_types.h"
#include "app/register_game_types.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace gl::app::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(SettingsRun, ALanguageChosenOnTheSplashIsSavedForTheLevels) {
    registerEngineTypes();
    registerGameTypes();
    const fs::path dir =
        fs::temp_directory_path() / ("giantlegs_settings_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Options o;
    o.headless = true;
    o.seconds = 1.0;
    o.fixedDt = 0.02;
    o.dataDir = (dir / "data").string();
    o.report = (dir / "report.json").string();
    o.script = (dir / "script.json").string();
    std::ofstream(o.script)
        << json::array({{{"at", 0.3}, {"click", "Canvas/Gear"}},
                        {{"at", 0.6}, {"click", "Canvas/Settings/Shade/Box/Language/Value"}}})
               .dump();
    testing::internal::CaptureStdout();
    EXPECT_EQ(runGame(o), 0);
    testing::internal::GetCapturedStdout();
    const json report = json::parse(std::ifstream(o.report));
    EXPECT_EQ(report["preferences"].value("Language", -1), 1) << report["preferences"].dump();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace gl::app::test
