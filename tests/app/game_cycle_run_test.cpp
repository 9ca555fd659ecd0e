// The whole game played by the bot, headless, in process: from the splash through level after
// level as the build lists them, and into the bonus level and back out of it with three keys,
// through the real end screens, level-complete panel and bonus end screen.
#include "app/game_app.h"
#include "app/register_engine_types.h"
#include "app/register_game_types.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace gl::app::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The scene's name as the run report gives it. It shares the "Level_" prefix with the numbered
// levels but has no number after it, so the checks below tell it apart by the whole name.
constexpr const char* kBonus = "Level_ChestSmash";

// Each test works in one scratch folder named after the process id, so test processes running side
// by side do not disturb each other. The folder is emptied before use as well as after, since a
// run that crashed may have left files under the same id.
class GameCycleRun : public ::testing::Test {
protected:
    GameCycleRun() {
        registerEngineTypes();
        registerGameTypes();
        dir = fs::temp_directory_path() / ("giantlegs_cycle_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~GameCycleRun() override { fs::remove_all(dir); }

    // The bot plays with a fixed step for `seconds`; returns the report's scenesVisited.
    json play(Options o, double seconds, int keys) {
        // These settings overwrite whatever the caller put in `o`; the seed, start level and
        // content folder are left as given.
        o.headless = true;
        o.autoplay = true;
        o.fixedDt = 0.02;
        o.seconds = seconds;
        o.dataDir = (dir / "data").string();
        o.report = (dir / "report.json").string();
        // A test may play more than once, so the saves of the previous run go first and the key
        // count written below is the only preference the new run starts with.
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        // The stream is a temporary: it closes at the end of this statement, so the file is
        // complete before the game starts.
        std::ofstream(dir / "data" / "prefs.json")
            << json{{"values", {{"CollectedKeys", keys}}}}.dump();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = runGame(o);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        // A plain expectation, because the fatal kind cannot be used in a function that returns a
        // value. If no report was written, the parse below throws and the test fails there.
        EXPECT_EQ(code, 0);
        std::ifstream in(o.report);
        return json::parse(in)["scenesVisited"];
    }

    // A copy of the shipped content whose scene list holds levels 1 to 5 (2 to 5 are level 1
    // renumbered) and the bonus level after them.
    fs::path fiveLevelContent() {
        // Call this once per test: the copy does not overwrite, so a second call would fail on the
        // files already there.
        const fs::path root = dir / "content";
        fs::copy(GIANTLEGS_TEST_CONTENT_DIR, root, fs::copy_options::recursive);
        std::ifstream in(root / "scenes" / "Level_1_Meadow.json");
        const json first = json::parse(in);
        // A scene's position in this list is its build index: the splash is 0 and level n lands at
        // n.
        json list = json::array({{{"name", "splash"}, {"path", "scenes/splash.json"}},
                                 {{"path", "scenes/Level_1_Meadow.json"}}});
        for (int n = 2; n <= 5; ++n) {
            json level = first;
            // The number inside the scene is changed along with the one in the file name, because
            // the tests compare both the build index and the number read from the name. The
            // level's component has to be the first one on its object.
            for (json& o : level["objects"])
                if (o["name"] == "Managers")
                    for (json& c : o["children"])
                        if (c["name"] == "Level") c["components"][0]["fields"]["myLevelNumber"] = n;
            const std::string path = "scenes/Level_" + std::to_string(n) + "_Copy.json";
            std::ofstream(root / path) << level.dump();
            list.push_back({{"path", path}});
        }
        // After the splash and five levels, this entry gets build index 6.
        list.push_back({{"path", "scenes/Level_ChestSmash.json"}});
        std::ofstream(root / "scenes.json") << list.dump();
        return root;
    }
    fs::path dir;
};

// The scene names of a content folder's build list, by build index.
std::vector<std::string> buildNames(const fs::path& content) {
    // Names come from the file path and not from the optional "name" entry, which most of the list
    // lacks.
    std::ifstream in(content / "scenes.json");
    std::vector<std::string> names;
    for (const json& e : json::parse(in)) {
        const std::string path = e["path"];
        names.push_back(fs::path(path).stem().string());
    }
    return names;
}

std::optional<int> indexOfLevel(const std::vector<std::string>& names, int level) {
    // The closing underscore keeps level 1 from matching a name such as "Level_10_X".
    const std::string prefix = "Level_" + std::to_string(level) + "_";
    for (int i = 0; i < int(names.size()); ++i)
        if (names[size_t(i)].starts_with(prefix)) return i;
    return std::nullopt;
}

int levelNumberOf(const std::string& name) {
    // Reading stops at the first character that is not a digit: "Level_3_Copy" gives 3, while the
    // bonus level's name gives 0.
    return name.starts_with("Level_") ? std::atoi(name.c_str() + 6) : 0;
}

TEST_F(GameCycleRun, FromTheSplashEveryWonLevelLeadsToTheNextInTheCycle) {
    Options o;
    o.seed = 5;
    const json visited = play(o, 90.0, /*keys=*/0);
    const std::vector<std::string> names = buildNames(GIANTLEGS_TEST_CONTENT_DIR);
    ASSERT_GE(visited.size(), 3u) << visited.dump();
    EXPECT_EQ(visited[0]["name"], "splash");
    EXPECT_EQ(visited[0]["buildIndex"], 0);
    EXPECT_FALSE(visited[0].contains("level"));
    EXPECT_EQ(visited[1]["buildIndex"], 1);
    ASSERT_TRUE(visited[1].contains("level"));
    EXPECT_TRUE(visited[1]["level"]["won"].get<bool>()) << "the bot wins the first level";
    EXPECT_GT(visited[1]["level"]["kills"].get<int>(), 10);
    EXPECT_GE(visited[1]["level"]["stars"].get<int>(), 2);
    EXPECT_GT(visited[1]["level"]["seconds"].get<double>(), 10.0);

    int wonAndLeft = 0;
    // The last scene visited has no successor to compare with, so the walk stops one short of it.
    for (size_t i = 1; i + 1 < visited.size(); ++i) {
        const json& here = visited[i];
        const json& next = visited[i + 1];
        SCOPED_TRACE(testing::Message() << "scene " << i << ": " << here.dump());
        const std::string name = here["name"];
        if (name == kBonus || !here.contains("level")) continue;
        if (!here["level"]["won"].get<bool>()) {
            EXPECT_EQ(next["buildIndex"], here["buildIndex"]) << "a lost level is replayed";
            continue;
        }
        ++wonAndLeft;
        // Keys are looked at before the level number, as three of them send the player to the
        // bonus level whichever level was won.
        if (here["level"]["keys"].get<int>() >= 3) {
            EXPECT_EQ(next["name"], kBonus);
            continue;
        }
        const int level = levelNumberOf(name);
        // Winning level 2 leads to the scene starting "Level_3_"; level 5, or a level whose
        // successor is not in the build list, leads back to index 1.
        const int expected = level >= 5 ? 1 : indexOfLevel(names, level + 1).value_or(1);
        EXPECT_EQ(next["buildIndex"], expected) << next.dump();
    }
    // Without this, a run in which no level was won and left would pass with the main rule
    // unchecked.
    EXPECT_GE(wonAndLeft, 1);
}

TEST_F(GameCycleRun, KeysCarryFromLevelToLevelAndTheFirstLevelStartsWithoutAny) {
    Options o;
    o.seed = 2;
    o.level = 1;
    const json visited = play(o, 85.0, /*keys=*/2);
    ASSERT_GE(visited.size(), 2u) << visited.dump();
    ASSERT_EQ(visited[0]["buildIndex"], 1);
    // Had the two saved keys been kept, the one found in level 1 would make three and the way
    // would lead to the bonus level.
    ASSERT_EQ(visited[1]["buildIndex"], 2) << visited.dump();
    // The two saved keys went at level 1's start; its own key was picked up on the way.
    EXPECT_EQ(visited[0]["level"]["keys"], 1);
    EXPECT_EQ(visited[1]["level"]["keys"], 2) << "level 1's key came along into level 2";
}

TEST_F(GameCycleRun, TheBonusLevelReturnsToTheLevelAfterTheOneThatLedThere) {
    struct Case {
        int startLevel;
        int returnsTo;
    };
    const fs::path content = fiveLevelContent();
    // Level 5 covers the wrap to level 1, level 2 the plain step to level 3.
    for (const Case c : {Case{5, 1}, Case{2, 3}}) {
        SCOPED_TRACE(testing::Message() << "entered from level " << c.startLevel);
        Options o;
        o.seed = 3;
        o.level = c.startLevel;
        o.contentDir = content.string();
        const json visited = play(o, 60.0, /*keys=*/3);
        ASSERT_GE(visited.size(), 3u) << visited.dump();
        EXPECT_EQ(visited[0]["buildIndex"], c.startLevel);
        EXPECT_TRUE(visited[0]["level"]["won"].get<bool>());
        EXPECT_EQ(visited[0]["level"]["keys"], 3) << "three keys held, the panel's way is bonus";

        const json& bonus = visited[1];
        EXPECT_EQ(bonus["name"], kBonus);
        EXPECT_EQ(bonus["buildIndex"], 6);
        EXPECT_TRUE(bonus["level"]["bonus"].get<bool>());
        // Three chests opened (a round), each paid out of the level's deal, each used a key.
        EXPECT_GE(bonus["level"]["coinsCollected"].get<int>(), 3 * 5);
        EXPECT_EQ(bonus["level"]["keys"], 0);

        // Index and level number agree here because the splash takes index 0.
        EXPECT_EQ(visited[2]["buildIndex"], c.returnsTo) << visited[2].dump();
        EXPECT_EQ(levelNumberOf(visited[2]["name"]), c.returnsTo);
    }
}

}  // namespace
}  // namespace gl::app::test
