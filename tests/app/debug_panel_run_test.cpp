// The debug panel in the shipped content, end to end: clicks on the splash title and on the
// HUD's score, the panel they open and the scene loads its buttons make.
#include "platform/services/preference_store.h"
#include "tests/app/program_run_folder.h"

#include <filesystem>
#include <string>

namespace gl::app::test {
namespace {

class DebugPanelRun : public ProgramRunFolder {
protected:
    DebugPanelRun() : ProgramRunFolder("debug") {
        std::filesystem::create_directories(dir / "data");
        // Level 1's tutorial was finished before: nothing covers the HUD or holds time still.
        PreferenceStore prefs(dir / "data" / "prefs.json");
        prefs.set("ShownTutorial", 1);
        EXPECT_TRUE(prefs.flush());
    }

    // Plays the script from `level` (-1: the splash) for `seconds`; the report.
    nlohmann::json play(const std::string& script, double seconds, int level = -1) {
        Options o = scriptedOptions(script);
        if (level >= 0) o.level = level;
        o.seconds = seconds;
        return ProgramRunFolder::play(o);
    }

    static bool active(const nlohmann::json& report, const std::string& path) {
        for (const auto& object : report["objects"])
            if (object["path"] == path) return object["active"];
        ADD_FAILURE() << "no object " << path;
        return false;
    }
    static std::string clicks(const std::string& path, std::initializer_list<double> times) {
        std::string out;
        for (double t : times)
            out += (out.empty() ? "" : ", ") + std::string(R"({"at": )") + std::to_string(t) +
                   R"(, "click": ")" + path + R"("})";
        return out;
    }
};

TEST_F(DebugPanelRun, OnlyATripleClickOnTheSplashTitleOpensThePanel) {
    struct Case {
        std::initializer_list<double> at;
        bool opens;
    };
    for (const Case& c :
         {Case{{0.2}, false}, Case{{0.2, 0.3}, false}, Case{{0.2, 0.3, 0.4}, true}}) {
        const nlohmann::json report = play("[" + clicks("Canvas/Title", c.at) + "]", 0.8);
        EXPECT_EQ(active(report, "Canvas/Debug/Panel"), c.opens) << c.at.size() << " clicks";
    }
}

TEST_F(DebugPanelRun, APanelButtonLoadsItsLevel) {
    const std::string script = "[" + clicks("Canvas/Title", {0.2, 0.3, 0.4}) + ", " +
                               clicks("Canvas/Debug/Panel/Level4", {0.6}) + "]";
    const nlohmann::json report = play(script, 0.9);
    EXPECT_EQ(report["scene"]["buildIndex"], 4);
}

TEST_F(DebugPanelRun, TheHudScoreOpensItTooAndItsPracticeButtonLoadsThePracticeScene) {
    // The practice button answers only on an open panel, so landing there shows both.
    const std::string script = "[" + clicks("Canvas/GamePlay/Score", {0.3, 0.4, 0.5}) + ", " +
                               clicks("Canvas/Debug/Panel/Practice", {0.8}) + "]";
    const nlohmann::json report = play(script, 1.2, 1);
    EXPECT_EQ(report["scene"]["name"], "Practice") << report["log"].dump();
}

}  // namespace
}  // namespace gl::app::test
