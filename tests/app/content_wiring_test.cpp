// The references the game's code counts on without a check of its own: content that leaves one
// out is refused by the content check, naming the component and the field, before any of it
// plays. One template per case, the component on it with nothing wired.
#include "app/game_engine.h"
#include "app/register_engine_types.h"
#include "app/register_game_types.h"
#include "platform/content/check_content.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace gl::app::test {
namespace {

namespace fs = std::filesystem;

struct Wiring {
    const char* component;
    const char* field;
};

// Those whose run-time branches went when the check took them over, and the registry's links.
const Wiring kWirings[] = {
    {"StepingInputController", "leftLeg"}, {"StepingInputController", "myCam"},
    {"PlayerScript", "EndPosition"},       {"HumanScript", "leapTool"},
    {"EmptyCrate", "destroyedCrate"},      {"EmptyCrate", "soundPlayer"},
    {"CollectableKey", "soundPlayer"},     {"NextLevelPanel", "thislevelBox"},
    {"SplashScreen", "IntroAnimation"},    {"ReferenceManager", "gameManager"},
    {"UiManager", "gamePlayScreen"},       {"GameManager", "playerScript"},
    {"AlienBabyScript", "soundPlayer"},    {"LevelColorSelector", "myColorMesh"},
    {"LevelLegsColorSelector", "myMesh"},
};

class ContentWiring : public ::testing::TestWithParam<Wiring> {
protected:
    ContentWiring() {
        registerEngineTypes();
        registerGameTypes();
        root = fs::temp_directory_path() / ("giantlegs_wiring_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "templates");
        std::ofstream(root / "scenes.json") << "[]";
    }
    ~ContentWiring() override { fs::remove_all(root); }
    fs::path root;
};

TEST_P(ContentWiring, LeftOutIsRefusedByTheCheck) {
    const Wiring& w = GetParam();
    std::ofstream(root / "templates/Bare.json")
        << R"({"object": {"name": "Bare", "components": [{"type": ")" << w.component << R"("}]}})";
    const std::string expected = std::string("templates/Bare.json: Bare: ") + w.component + "." +
                                 w.field + ": required: not set";
    const std::string report = formatErrors(checkContent(root, gameLayers()));
    EXPECT_NE(report.find(expected), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(Game, ContentWiring, ::testing::ValuesIn(kWirings), [](const auto& param) {
    return std::string(param.param.component) + "_" + param.param.field;
});

}  // namespace
}  // namespace gl::app::test
