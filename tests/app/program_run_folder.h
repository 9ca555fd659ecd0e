#pragma once
// A fresh folder for the whole-program runs of one test: the data folder, the input script and
// the report live in it, and it is removed after the test.
#include "app/game_app.h"
#include "app/register_engine_types.h"
#include "app/register_game_types.h"
#include "platform/services/preference_store.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace gl::app::test {

// Runs the program with what it prints held back; returns its exit code, and in `out` what it
// printed on standard output.
inline int runCapturingOutput(const Options& o, std::string& out) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = runGame(o);
    out = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return code;
}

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

    // A headless run at a fixed 0.02 s step, with its data and report here.
    Options headlessOptions() const {
        Options o;
        o.headless = true;
        o.fixedDt = 0.02;
        o.dataDir = (dir / "data").string();
        o.report = (dir / "report.json").string();
        return o;
    }

    // The same, playing `script`.
    Options scriptedOptions(const std::string& script) const {
        std::ofstream(dir / "script.json") << script;
        Options o = headlessOptions();
        o.script = (dir / "script.json").string();
        return o;
    }

    // Level 1's tutorial as finished before, so the level plays from its first frame.
    void markTutorialShown() const {
        std::filesystem::create_directories(dir / "data");
        PreferenceStore store(dir / "data" / "prefs.json");
        store.set("ShownTutorial", 1);
        ASSERT_TRUE(store.flush());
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

// A run folder for tests that take a parameter (a level, a seed).
template <class Param>
class ProgramRunFolderWithParam : public ProgramRunFolder,
                                  public ::testing::WithParamInterface<Param> {
protected:
    using ProgramRunFolder::ProgramRunFolder;
};

}  // namespace gl::app::test
