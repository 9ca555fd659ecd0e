// The practice scene end to end: the program started at it by name, a script of taps and a
// hold, and its report showing the cut line and the object moved.
#include "tests/app/program_run_folder.h"
#include "tests/app/report_lookup.h"

namespace gl::app::test {
namespace {

class PracticeRun : public ProgramRunFolder {
protected:
    PracticeRun() : ProgramRunFolder("practice") {}

    Options options(const std::string& script) const {
        Options o = scriptedOptions(script);
        o.scene = "Practice";
        return o;
    }
};

// The ball is picked up by a tap on it and from then on follows the pointer: to the next tap,
// then to the hold. The hold of 2.5 s on the meadow passes the marker's 2 s wait and cuts a
// line until it is let go. The table's camera (orthographic, 8 high, at x 100) shows the hold's
// screen point (270, 700) of the 540 x 960 headless screen at x 100, y 3.67.
TEST_F(PracticeRun, AHoldCutsALineAndTheBallFollowsTheTapAfterItsPickUp) {
    Options o = options(R"([
        {"at": 0.5, "tapWorld": [102.6, -3.9, 0]},
        {"at": 1.0, "tapWorld": [98.0, 2.0, 0]},
        {"at": 2.0, "hold": [270, 700], "for": 2.5}
    ])");
    o.seconds = 5.5;
    ASSERT_EQ(runGame(o), 0);
    const nlohmann::json r = report();
    EXPECT_EQ(r["scene"]["name"], "Practice");
    ASSERT_EQ(r["scenesVisited"].size(), 1u);

    const nlohmann::json marker = fieldsOf(r, "Tools/Scissors", "CuttingMarker");
    ASSERT_TRUE(marker.is_object());
    EXPECT_EQ(marker["lineDrawers"].size(), 1u);
    EXPECT_EQ(marker["hasStartedLine"], false);  // let go: the line is kept, not drawn on
    const nlohmann::json line = fieldsOf(r, "Tools/Scissors/CutLine", "LineDrawerForCutting");
    ASSERT_TRUE(line.is_object()) << "no line was copied";
    EXPECT_EQ(line["CanDraw"], false);
    // Two starting points and one a frame for the 0.5 s held past the wait.
    EXPECT_GE(line["positions"].size(), 20u);
    EXPECT_LE(line["positions"].size(), 30u);

    const nlohmann::json* ball = objectAt(r, "Tools/Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(fieldsOf(r, "Tools/Ball", "DragAndDrop")["following"], true);
    EXPECT_NEAR((*ball)["position"][0].get<double>(), 100.0, 0.05);
    EXPECT_NEAR((*ball)["position"][1].get<double>(), 3.667, 0.05);
}

TEST_F(PracticeRun, AnUnknownSceneNameIsRefusedBeforeAnythingPlays) {
    Options o = options("[]");
    o.scene = "Practise";
    o.seconds = 1.0;
    testing::internal::CaptureStderr();
    EXPECT_NE(runGame(o), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no scene named \"Practise\""), std::string::npos) << err;
}

}  // namespace
}  // namespace gl::app::test
