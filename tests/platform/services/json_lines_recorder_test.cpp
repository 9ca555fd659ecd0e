/*
 * Checks that a recorder writing one JSON object per line leaves a readable file after a cut
 * write, a full disk or a path that cannot be opened. Each test sets up the damage or the
 * obstacle, calls record() and reads the file back through a helper that fails on any partial
 * line. The recorder also keeps its calls in memory, so the file is compared with what it still
 * holds as pending. The log capture is created before the recorder, so that messages from its
 * construction count as well.
 */
#include "platform/services/json_lines_recorder.h"

#include "file_size_limit.h"
#include "platform/core/log.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace gl {
namespace {

using nlohmann::json;
using test_support::FileSizeLimit;
using test_support::readFile;
using test_support::TempFolder;
using test_support::writeFile;

// Every line of the file, each of which must be whole JSON.
std::vector<json> linesOf(const std::filesystem::path& file) {
    const std::string text = readFile(file);
    // Checked on the raw text because getline returns a last line without its newline just like a
    // whole one.
    EXPECT_TRUE(text.empty() || text.back() == '\n') << "file ends in a cut line: " << text;
    std::vector<json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off a bad line comes back as a discarded value, so the failure
        // can print it and reading goes on.
        out.push_back(json::parse(line, nullptr, false));
        EXPECT_FALSE(out.back().is_discarded()) << line;
    }
    return out;
}

TEST(JsonLinesRecorder, CutLastLineOfAnEarlierRunIsDroppedAndTheWholeLinesKept) {
    struct Case {
        const char* label;
        std::string before;
        size_t linesKept;
        bool logged;
    };
    // In the first case the two bytes after the second newline go, two lines stay and the new one
    // makes three. The 10,000 letters put the last newline far from the end of the file, so
    // looking at one small block there does not find it.
    const Case cases[] = {
        {"cut after two lines", "{\"seq\":1}\n{\"seq\":2}\n{\"", 2, true},
        {"only a cut line", "{\"", 0, true},
        {"cut line longer than a read", "{\"seq\":1}\n{\"x\":\"" + std::string(10000, 'a'), 1,
         true},
        {"whole lines", "{\"seq\":1}\n", 1, false},
        {"empty", "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempFolder folder;
        writeFile(folder / "record.jsonl", c.before);
        LogCapture log;
        JsonLinesRecorder recorder(folder / "record.jsonl");
        recorder.record({{"event", "next"}});
        const std::vector<json> lines = linesOf(folder / "record.jsonl");
        ASSERT_EQ(lines.size(), c.linesKept + 1);
        EXPECT_EQ(lines.back()["event"], "next");
        // Tested both ways: a file that was whole or empty must not be reported as cut.
        EXPECT_EQ(log.contains("cut line"), c.logged);
    }
}

TEST(JsonLinesRecorder, FullDiskTakesBackTheCutLineAndCatchesUpWhenSpaceComesBack) {
    TempFolder folder;
    const auto file = folder / "record.jsonl";
    LogCapture log;
    JsonLinesRecorder recorder(file);
    recorder.record({{"event", "first"}});
    const auto firstSize = std::filesystem::file_size(file);
    {
        // Room for part of the next line only.
        FileSizeLimit limit(firstSize + 5);
        // Only five bytes of this line fit. They must be taken off again, or the next line would
        // be glued to the fragment.
        recorder.record({{"event", "second"}});
        recorder.record({{"event", "third"}});
        EXPECT_EQ(std::filesystem::file_size(file), firstSize);
        EXPECT_GT(recorder.pendingBytes(), 0u);
        EXPECT_EQ(log.lines().size(), 1u);  // the failure once, not per call
        limit.lift();
        // No separate call flushes the backlog: the next record() after space returns writes the
        // second and third lines before its own.
        recorder.record({{"event", "fourth"}});
    }
    const std::vector<json> lines = linesOf(file);
    ASSERT_EQ(lines.size(), 4u);
    // Numbers 1 to 4 in order show that no line was lost, repeated or overtaken.
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i]["seq"], i + 1);
    EXPECT_EQ(recorder.pendingBytes(), 0u);
    EXPECT_TRUE(log.contains("again"));
    EXPECT_EQ(recorder.calls().size(), 4u);
}

TEST(JsonLinesRecorder, FileThatCannotBeOpenedKeepsTheCallsAndIsTriedAgain) {
    TempFolder folder;
    // A file where the folder should be: nothing can be created under it until it goes.
    writeFile(folder / "blocked", "not a folder");
    const auto file = folder / "blocked" / "record.jsonl";
    LogCapture log;
    JsonLinesRecorder recorder(file);
    recorder.record({{"event", "first"}});
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(recorder.calls().size(), 1u);

    std::filesystem::remove(folder / "blocked");
    // Creates the missing folder and writes the kept first call along with this one, hence two
    // lines.
    recorder.record({{"event", "second"}});
    EXPECT_EQ(linesOf(file).size(), 2u);

    // A folder in the file's place is named as one.
    std::filesystem::create_directories(folder / "dir.jsonl");
    // Drops the lines about the blocked path, so that the match below can only come from the new
    // recorder.
    log.clear();
    JsonLinesRecorder onFolder(folder / "dir.jsonl");
    onFolder.record({{"event", "x"}});
    EXPECT_TRUE(log.contains("is a folder"));
    EXPECT_EQ(onFolder.calls().size(), 1u);
}

}  // namespace
}  // namespace gl
