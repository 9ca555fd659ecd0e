#pragma once
// A fresh folder for the whole-program runs of one test: the data folder, the input script and
// the report live in it, and it is removed after the test.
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

class ProgramRunFolder : public ::testing::Test {
protected:
    // `name` keeps the folders of test files run side by side apart.
    explicit ProgramRunFolder(const std::string& name)
        : dir(std::filesystem::temp_directory_path() /
              ("giantlegs_" + name + "_" + std::to_string(::getpid()))) {
        registerEngineTypes();
        registerGameTypes();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~ProgramRunFolder() override { std::filesystem::remove_all(dir); }

    // A headless run at a fixed 0.02 s step playing `script`, with its data and report here.
    Options scriptedOptions(const std::string& script) const {
        std::ofstream(dir / "script.json") << script;
        Options o;
        o.headless = true;
        o.fixedDt = 0.02;
        o.dataDir = (dir / "data").string();
        o.report = (dir / "report.json").string();
        o.script = (dir / "script.json").string();
        return o;
    }

    nlohmann::json report() const {
        return nlohmann::json::parse(std::ifstream(dir / "report.json"));
    }

    // Runs the program quietly, expects it to exit 0, and returns its report.
    nlohmann::json play(const Options& o) const {
        testing::internal::CaptureStdout();
        const int code = runGame(o);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, 0);
        return report();
    }

    const std::filesystem::path dir;
};

}  // namespace gl::app::test
