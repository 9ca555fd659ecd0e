// The program end to end, in process: a launch from the splash scene starts the attribution
// service once, in the order the initializer asks for it, and records it in the data folder.
#include "app/game_app.h"
#include "app/register_engine_types.h"
#include "app/register_game_types.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace gl::app::test {
namespace {

namespace fs = std::filesystem;

class AttributionStartRun : public ::testing::Test {
protected:
    AttributionStartRun() {
        registerEngineTypes();
        registerGameTypes();
        dir = fs::temp_directory_path() / ("giantlegs_attr_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~AttributionStartRun() override { fs::remove_all(dir); }

    Options options(double seconds) const {
        Options o;
        o.headless = true;
        o.seconds = seconds;
        o.fixedDt = 0.02;
        o.dataDir = (dir / "data").string();
        o.report = (dir / "report.json").string();
        return o;
    }
    nlohmann::json report() const {
        std::ifstream in(dir / "report.json");
        return nlohmann::json::parse(in);
    }
    std::vector<nlohmann::json> recordedLines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir / "data" / "attribution.jsonl");
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    fs::path dir;
};

size_t countCalls(const std::vector<nlohmann::json>& calls, const std::string& name) {
    size_t n = 0;
    for (const auto& c : calls)
        if (c.value("call", "") == name) ++n;
    return n;
}

TEST_F(AttributionStartRun, LaunchFromTheSplashStartsAttributionOnce) {
    // Long enough to leave the splash and play into the first level.
    ASSERT_EQ(runGame(options(6.0)), 0);
    const nlohmann::json r = report();
    ASSERT_EQ(r["scene"]["buildIndex"], 1) << "the run never reached the first level";

    const std::vector<nlohmann::json> calls = r["attribution"].get<std::vector<nlohmann::json>>();
    ASSERT_EQ(calls.size(), 5u) << r["attribution"].dump();
    EXPECT_EQ(calls[0]["call"], "makeConfig");
    EXPECT_EQ(calls[0]["environment"], "production");
    EXPECT_EQ(calls[0]["allowSuppressLogLevel"], true);
    EXPECT_EQ(calls[1]["call"], "setLogLevel");
    EXPECT_EQ(calls[1]["level"], "info");
    EXPECT_EQ(calls[2]["call"], "setSendInBackground");
    EXPECT_EQ(calls[2]["send"], true);
    EXPECT_EQ(calls[3]["call"], "attachComponent");
    EXPECT_EQ(calls[4]["call"], "start");
    EXPECT_EQ(calls[4]["started"], true);
    EXPECT_FALSE(calls[4].contains("ignored")) << calls[4].dump();
    EXPECT_EQ(calls[4]["environment"], "production");
    EXPECT_EQ(countCalls(calls, "start"), 1u);

    // The content's token reaches the service but is only ever recorded masked.
    const std::string token = calls[4]["appToken"];
    EXPECT_FALSE(token.empty());
    EXPECT_EQ(token.find("android-local"), std::string::npos) << token;

    // The same calls are kept in the data folder's record.
    const std::vector<nlohmann::json> lines = recordedLines();
    ASSERT_EQ(lines.size(), calls.size());
    EXPECT_EQ(countCalls(lines, "start"), 1u);
    EXPECT_EQ(lines.back()["started"], true);
}

TEST_F(AttributionStartRun, StartingAtALevelSkipsTheSplashAndItsStart) {
    Options o = options(1.0);
    o.level = 1;
    ASSERT_EQ(runGame(o), 0);
    const nlohmann::json r = report();
    EXPECT_EQ(r["scene"]["buildIndex"], 1);
    EXPECT_TRUE(r["attribution"].empty()) << r["attribution"].dump();
}

}  // namespace
}  // namespace gl::app::test
