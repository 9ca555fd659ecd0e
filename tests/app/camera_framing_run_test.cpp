// A player who walks at the very edge of the path keeps both feet in the picture: each level is
// played headless by a script that steps one leg as far out to one side as it goes, and the
// feet are found through the gameplay camera in the run's report.
#include "tests/app/program_run_folder.h"
#include "tests/app/report_lookup.h"

#include <glm/glm.hpp>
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

constexpr float kAspect = 540.0f / 960.0f;  // the headless picture
// How far a shoe reaches from its leg's origin: across, behind and ahead of it.
constexpr float kShoeHalfWidth = 0.75f, kShoeBack = 0.8f, kShoeFront = 1.8f;

glm::vec3 positionAt(const json& report, const std::string& path) {
    const json* o = objectAt(report, path);
    if (!o) return glm::vec3(0.0f);
    const auto& p = (*o)["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

// (level, side: +1 the right leg out to the right, -1 the left leg out to the left)
class EdgeWalk : public ProgramRunFolderWithParam<std::tuple<int, int>> {
protected:
    EdgeWalk() : ProgramRunFolderWithParam("framing") {}
};

TEST_P(EdgeWalk, BothFeetStayInThePicture) {
    const auto [level, side] = GetParam();
    // Every level starts walking +z from the origin; the legs alternate, the left one first.
    // The leg on the walked side goes to the ground's edge, the other keeps to the centre line.
    json script = json::array();
    for (int k = 0; k < 8; ++k) {
        const bool leftStep = k % 2 == 0;
        const bool out = (side > 0) != leftStep;
        script.push_back({{"at", 0.5 + 0.8 * k},
                          {"tapWorld", {out ? 7.5 * side : 0.2 * side, 0.0, 3.0 + 2.2 * k}}});
    }
    // As played after level 1's tutorial, which would otherwise hold the first steps.
    markTutorialShown();
    Options o = scriptedOptions(script.dump());
    o.level = level;
    o.seed = 3;
    o.seconds = 7.5;
    std::string out;
    ASSERT_EQ(runCapturingOutput(o, out), 0) << out;
    const json report = this->report();

    const glm::vec3 eye = positionAt(report, "Main Camera");
    const glm::vec3 look = positionAt(report, "CameraRig/CameraFollow/LookAhead");
    const glm::vec3 forward = glm::normalize(look - eye);
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
    const json camera = fieldsOf(report, "Main Camera", "Camera");
    ASSERT_FALSE(camera.is_null());
    const float halfWidth = camera["orthographicSize"].get<float>() * kAspect;

    const glm::vec3 outer = positionAt(report, side > 0 ? "Legs/RightLeg" : "Legs/LeftLeg");
    ASSERT_GT(outer.x * float(side), 5.0f) << "the script did not take the leg out";
    for (const char* leg : {"Legs/LeftLeg", "Legs/RightLeg"}) {
        const glm::vec3 p = positionAt(report, leg);
        for (float dx : {-kShoeHalfWidth, kShoeHalfWidth})
            for (float dz : {-kShoeBack, kShoeFront}) {
                const float across = glm::dot(p + glm::vec3(dx, 0, dz) - look, right);
                EXPECT_LT(std::abs(across), halfWidth)
                    << leg << " at x " << p.x << ": a corner of its shoe is " << across
                    << " from the picture's middle, which shows " << halfWidth << " either way";
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, EdgeWalk,
                         ::testing::Combine(::testing::Range(1, 6), ::testing::Values(-1, 1)),
                         [](const auto& param) {
                             return "Level" + std::to_string(std::get<0>(param.param)) +
                                    (std::get<1>(param.param) > 0 ? "Right" : "Left");
                         });

}  // namespace
}  // namespace gl::app::test
