// Level 1's tutorial in whole program runs: a first start holds the game at its first step until
// the ground marker is tapped; the run that finishes the tutorial saves its mark, and the next
// start with that data folder plays from the first frame with no step.
#include "app/game_app.h"
#include "app/register_engine_types.h"
#include "app/register_game_types.h"
#include "tests/app/report_lookup.h"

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

constexpr double kFrame = 0.02;
constexpr const char* kFirstStepText = "点击左侧地面\n迈出左腿";

class TutorialRun : public ::testing::Test {
protected:
    TutorialRun() {
        registerEngineTypes();
        registerGameTypes();
        dir = fs::temp_directory_path() / ("giantlegs_tutorial_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~TutorialRun() override { fs::remove_all(dir); }

    // Plays level 1 for `seconds` of loop time with the data folder `data`, optionally a script
    // of inputs or the bot; returns the run's report.
    json play(const std::string& data, double seconds, const json& script = nullptr,
              bool autoplay = false) {
        Options o;
        o.headless = true;
        o.level = 1;
        o.seconds = seconds;
        o.fixedDt = kFrame;
        o.seed = 7;
        o.autoplay = autoplay;
        o.dataDir = (dir / data).string();
        o.report = (dir / "report.json").string();
        if (!script.is_null()) {
            o.script = (dir / "script.json").string();
            std::ofstream(o.script) << script.dump();
        }
        testing::internal::CaptureStdout();
        const int code = runGame(o);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, 0);
        return json::parse(std::ifstream(o.report));
    }

    static int stepIndex(const json& report) {
        const json manager = fieldsOf(report, "Canvas/Tutorial", "TutorialManager");
        EXPECT_FALSE(manager.is_null()) << "level 1 has no tutorial";
        return manager.is_null() ? -1 : manager["tutorialStepIndex"].get<int>();
    }
    static double legZ(const json& report, const std::string& leg) {
        const json* legs = objectAt(report, "Legs/" + leg);
        EXPECT_NE(legs, nullptr);
        return legs ? (*legs)["position"][2].get<double>() : 0.0;
    }
    static double leftLegZ(const json& report) { return legZ(report, "LeftLeg"); }
    static bool markSaved(const json& report) {
        const json& prefs = report["preferences"];
        return prefs.contains("ShownTutorial") && prefs["ShownTutorial"] == 1;
    }

    fs::path dir;
};

TEST_F(TutorialRun, AFirstStartHoldsTheGameAtTheFirstStepUntilTheMarkerIsTapped) {
    // Two seconds untouched: the first step is up and game time has stood still from the start.
    const json waiting = play("fresh", 2.0);
    ASSERT_EQ(waiting["frames"], 100);
    EXPECT_EQ(stepIndex(waiting), 0);
    EXPECT_TRUE(activeAt(waiting, "Canvas/Tutorial/Blocker"));
    EXPECT_TRUE(activeAt(waiting, "Canvas/Tutorial/Message"));
    EXPECT_EQ(fieldsOf(waiting, "Canvas/Tutorial/Message", "Text")["text"], kFirstStepText);
    EXPECT_TRUE(activeAt(waiting, "Canvas/Tutorial/GroundMarker"));
    EXPECT_TRUE(activeAt(waiting, "Canvas/Tutorial/Hand"));
    EXPECT_FALSE(activeAt(waiting, "Canvas/Tutorial/ArrowContainer"));
    EXPECT_LE(waiting["gameTime"].get<double>(), kFrame + 1e-9);
    const double standingZ = leftLegZ(waiting);
    EXPECT_FALSE(markSaved(waiting));

    // The same start, the marker tapped after a second: time runs, the left leg steps where the
    // marker shows the ground, and the next step waits for the camera to follow.
    const json tapped = play(
        "tapped", 2.0, json::array({{{"at", 1.0}, {"click", "Canvas/Tutorial/GroundMarker"}}}));
    EXPECT_EQ(fieldsOf(tapped, "Canvas/Tutorial/GroundMarker", "ButtonClick")["clicks"], 1);
    EXPECT_GT(tapped["gameTime"].get<double>(), 0.5);
    EXPECT_GT(leftLegZ(tapped), standingZ + 2.0) << "the left leg stepped forward";
    EXPECT_GE(stepIndex(tapped), 1);
    EXPECT_FALSE(markSaved(tapped)) << "only the tutorial's last step saves the mark";
}

TEST_F(TutorialRun, TheTapThatClosesTheRightLegsStepAlsoStepsTheRightLeg) {
    const json standing = play("standing", 0.1);
    // The left step's marker at 1 s; the right step is up well before 2.5 s.
    const json script = json::array({{{"at", 1.0}, {"click", "Canvas/Tutorial/GroundMarker"}},
                                     {{"at", 2.5}, {"click", "Canvas/Tutorial/GroundMarker"}}});
    const json shown = play("shown", 2.4, script);
    ASSERT_EQ(stepIndex(shown), 1);
    ASSERT_TRUE(activeAt(shown, "Canvas/Tutorial/GroundMarker")) << "the right step is up";

    const json tapped = play("tapped", 3.5, script);
    EXPECT_GE(stepIndex(tapped), 2);
    EXPECT_GT(legZ(tapped, "RightLeg"), legZ(standing, "RightLeg") + 1.0)
        << "the tap that closed the step moved the right leg";
}

TEST_F(TutorialRun, TheMarkSavedByAFinishedTutorialKeepsTheNextStartFreeOfIt) {
    // The bot reads and answers every step; the last one saves the mark.
    const json first = play("data", 10.0, nullptr, /*autoplay=*/true);
    const json manager = fieldsOf(first, "Canvas/Tutorial", "TutorialManager");
    ASSERT_FALSE(manager.is_null());
    EXPECT_EQ(stepIndex(first), int(manager["steps"].size()));
    EXPECT_FALSE(activeAt(first, "Canvas/Tutorial/Blocker"));
    ASSERT_TRUE(markSaved(first));

    // Started again with that folder: no step shows and time runs from the first frame.
    const json again = play("data", 2.0);
    EXPECT_EQ(stepIndex(again), 0);
    EXPECT_FALSE(activeAt(again, "Canvas/Tutorial/Blocker"));
    EXPECT_FALSE(activeAt(again, "Canvas/Tutorial/Message"));
    EXPECT_FALSE(activeAt(again, "Canvas/Tutorial/GroundMarker"));
    EXPECT_NEAR(again["gameTime"].get<double>(), 2.0, 1e-6);
    bool skipped = false;
    for (const auto& line : again["log"])
        skipped = skipped || line.get<std::string>().find(
                                 "TutorialManager: the tutorial was "
                                 "completed before") != std::string::npos;
    EXPECT_TRUE(skipped) << again["log"].dump();
}

}  // namespace
}  // namespace gl::app::test
