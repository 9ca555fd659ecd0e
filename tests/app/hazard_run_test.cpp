// The level's hazards in a whole program run: level 1's ground, legs and interface with a trap,
// a catapult and an alien baby placed on the first stretch (its spawners switched off, so only
// the hazards cost health), played by a script of taps, read back from the run's report.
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
using nlohmann::json;

class HazardRun : public ::testing::Test {
protected:
    HazardRun() {
        registerEngineTypes();
        registerGameTypes();
        dir = fs::temp_directory_path() / ("giantlegs_hazards_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(GIANTLEGS_TEST_CONTENT_DIR, dir / "content", fs::copy_options::recursive);
    }
    ~HazardRun() override { fs::remove_all(dir); }

    static json read(const fs::path& file) { return json::parse(std::ifstream(file)); }
    static void write(const fs::path& file, const json& value) {
        std::ofstream(file) << value.dump(1);
    }

    // Level 1 with the hazards, as build index 1.
    void makeHazardField() {
        const fs::path content = dir / "content";
        json level = read(content / "scenes/Level_1_Meadow.json");
        for (json& object : level["objects"]) {
            if (object["name"] == "Spawners") object["active"] = false;
            // The health the figures below count from, whatever level 1 itself gives.
            if (object["name"] == "Legs")
                for (json& component : object["components"])
                    if (component["type"] == "PlayerScript")
                        component["fields"]["totalHealth"] = 100.0;
        }
        const auto place = [](const char* name, const char* templ, json position) {
            return json{
                {"template", templ}, {"name", name}, {"transform", {{"position", position}}}};
        };
        level["objects"].push_back(place("Trap", "hazards/Trap", {-1.5, 0, 10}));
        level["objects"].push_back(place("Catapult", "hazards/Catapult", {4.5, 0, 14}));
        level["objects"].push_back(place("Alien", "hazards/AlienBaby", {-1.5, 0, 22}));
        write(content / "scenes/HazardField.json", level);
        write(content / "scenes.json",
              json::array({{{"name", "splash"}, {"path", "scenes/splash.json"}},
                           {{"path", "scenes/HazardField.json"}}}));
        // The alien baby stays about where it was put, so the script's step finds it.
        json alien = read(content / "templates/hazards/AlienBaby.json");
        for (json& component : alien["object"]["components"])
            if (component["type"] == "AlienBabyScript") component["fields"]["wanderRadius"] = 0.05;
        write(content / "templates/hazards/AlienBaby.json", alien);
    }

    fs::path dir;
};

TEST_F(HazardRun, TheBallAndTheTrapCostHealthTheCatapultScoresAndTheAlienCosts) {
    makeHazardField();
    // Level 1's tutorial was finished before: the script's taps play from the first frame.
    fs::create_directories(dir / "data");
    PreferenceStore prefs(dir / "data" / "prefs.json");
    prefs.set("ShownTutorial", 1);
    ASSERT_TRUE(prefs.flush());
    // Left, right, left onto the trap; the catapult (in range from the first steps) winds up
    // and throws meanwhile; at 5 s the right foot comes down on the catapult, then three steps
    // on to the alien baby under the left foot.
    const json taps = {{0.5, {-1.5, 0, 4}}, {1.2, {1.5, 0, 6}},   {1.9, {-1.5, 0, 10}},
                       {5.0, {4.5, 0, 14}}, {5.7, {-1.5, 0, 18}}, {6.4, {1.5, 0, 20}},
                       {7.1, {-1.5, 0, 22}}};
    json script = json::array();
    for (const json& tap : taps) script.push_back({{"at", tap[0]}, {"tapWorld", tap[1]}});
    write(dir / "script.json", script);

    Options o;
    o.headless = true;
    o.level = 1;
    o.seconds = 9.0;
    o.fixedDt = 0.02;
    o.seed = 7;
    o.contentDir = (dir / "content").string();
    o.dataDir = (dir / "data").string();
    o.script = (dir / "script.json").string();
    o.report = (dir / "report.json").string();
    ASSERT_EQ(runGame(o), 0);

    const json report = read(o.report);
    ASSERT_EQ(report["scene"]["name"], "HazardField");
    const json player = fieldsOf(report, "Legs", "PlayerScript");
    const json level = fieldsOf(report, "Managers/Level", "Level");
    const json catapult = fieldsOf(report, "Catapult", "Catapult");
    const json trap = fieldsOf(report, "Trap", "Trap");
    ASSERT_FALSE(player.is_null());
    ASSERT_FALSE(level.is_null());
    ASSERT_FALSE(catapult.is_null());
    ASSERT_FALSE(trap.is_null());

    EXPECT_EQ(trap["isActive"], true) << "the left leg came near";
    // One ball (10) and two touches of the left foot on the sprung trap (2 x 5); without the
    // catapult this run ends at 90.
    EXPECT_FLOAT_EQ(player["currentHealth"].get<float>(), 80.0f);
    EXPECT_EQ(catapult["isDead"], true);
    EXPECT_EQ(level["catapultsKilled"], 1);
    EXPECT_EQ(level["aliensKilled"], 1);
    // The wreck's 3 points at combo 1, then the alien baby's 2 taken off.
    EXPECT_FLOAT_EQ(level["currentScore"].get<float>(), 1.0f);
    EXPECT_FLOAT_EQ(level["currentMulti"].get<float>(), 1.0f);
    // Its step particles took level 1's colours (the template's own are grey).
    const json steps = fieldsOf(report, "Alien/StepsLeft", "ParticleSystem");
    ASSERT_FALSE(steps.is_null());
    const json alien = read(dir / "content/templates/hazards/AlienBaby.json");
    for (const json& component : alien["object"]["components"]) {
        if (component["type"] != "AlienBabyScript") continue;
        const json& levelOne = component["fields"]["footStepsColorForLevels"][0];
        for (size_t i = 0; i < levelOne.size(); ++i)
            EXPECT_NEAR(steps["settings"]["startColor"][i].get<double>(), levelOne[i].get<double>(),
                        1e-6);
    }
    bool logged = false;
    for (const auto& line : report["log"])
        logged = logged || line.get<std::string>().rfind("Object hit: ", 0) == 0;
    EXPECT_TRUE(logged) << "the catapult names what touched it";
}

}  // namespace
}  // namespace gl::app::test
