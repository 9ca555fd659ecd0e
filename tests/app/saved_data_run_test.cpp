// What a whole run does with a data folder it must not or cannot write, and with a report it
// cannot write: it plays on, says so once, and loses nothing already saved.
#include "platform/services/data_folder.h"
#include "platform/services/preference_store.h"
#include "tests/app/program_run_folder.h"

#include <string>

namespace gl::app::test {
namespace {

namespace fs = std::filesystem;

// Plays level 3 for half a second with a data folder or report path prepared to refuse writes,
// then looks at the exit code, the report's log or the files left behind. The obstacle has to be
// in place before the run starts. A data folder that cannot be used still leaves a successful run
// with a report to read; a report that cannot be written makes the exit code non-zero, and its
// reason is looked for on stderr instead.
class SavedDataRun : public ProgramRunFolder {
protected:
    SavedDataRun() : ProgramRunFolder("saved_data") {}

    Options levelThree() const {
        Options o = headlessOptions();
        o.level = 3;
        o.seconds = 0.5;
        return o;
    }

    static std::string fileText(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The report's log lines holding `fragment`.
    static std::vector<std::string> linesWith(const nlohmann::json& report,
                                              const std::string& fragment) {
        std::vector<std::string> found;
        for (const auto& line : report["log"])
            if (line.get<std::string>().find(fragment) != std::string::npos)
                found.push_back(line.get<std::string>());
        return found;
    }
};

TEST_F(SavedDataRun, ASecondCopyOnTheFolderPlaysOnButWritesNothingThere) {
    const fs::path data = dir / "data";
    {
        // The block ends the store's life before the run. Its saved level differs from the one
        // played, 1 against 3, so a write by the run would show in the file.
        PreferenceStore saved(data / "prefs.json");
        saved.set("CoinsCount", 57);
        saved.set("CurrentLevel", 1);
        ASSERT_TRUE(saved.flush());
    }
    const std::string before = fileText(data / "prefs.json");
    // Stays in scope to the end of the test, so the claim is still held while the game runs and
    // asks for the same folder.
    DataFolder first(data);  // the copy that holds the folder
    ASSERT_EQ(first.claim(), DataFolder::Claim::Own);

    const nlohmann::json report = play(levelThree());
    EXPECT_EQ(report["scene"]["buildIndex"], 3);
    EXPECT_EQ(report["preferences"]["CoinsCount"], 57) << "what was saved is read";
    EXPECT_EQ(report["preferences"]["CurrentLevel"], 3) << "and play changes it in memory";
    EXPECT_EQ(linesWith(report, "is in use by another copy of the game").size(), 1u)
        << report["log"].dump(1);
    EXPECT_EQ(fileText(data / "prefs.json"), before) << "the first copy's saves stay whole";
    EXPECT_FALSE(fs::exists(data / "analytics.jsonl"));
    EXPECT_FALSE(fs::exists(data / "attribution.jsonl"));
}

TEST_F(SavedDataRun, AFolderThatCannotBeWrittenIsSaidOnceWithWhereAndNotRetried) {
    // A plain file at this path means no folder can be created there and nothing can be opened
    // below it, whatever the user's rights.
    std::ofstream(dir / "data") << "a file where the folder should be";
    const nlohmann::json report = play(levelThree());
    EXPECT_EQ(report["scene"]["buildIndex"], 3);
    const std::vector<std::string> lines = linesWith(report, (dir / "data").string());
    ASSERT_EQ(lines.size(), 1u) << report["log"].dump(1);
    EXPECT_NE(lines[0].find("progress will not be kept"), std::string::npos) << lines[0];
    EXPECT_TRUE(linesWith(report, "will retry").empty()) << report["log"].dump(1);
}

TEST_F(SavedDataRun, AReportThatCannotBeWrittenIsSaidWithWhy) {
    Options o = levelThree();
    // On Linux this device opens for writing but fails writes with ENOSPC, so the error turns up
    // only when the text is written out.
    o.report = "/dev/full";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = runGame(o);
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(code, 0);
    EXPECT_NE(err.find("/dev/full: No space left on device"), std::string::npos) << err;
}

}  // namespace
}  // namespace gl::app::test
