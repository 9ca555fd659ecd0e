/*
 * Runs PreferenceStore, which keeps 32-bit integers under string keys in a JSON file, against real
 * files in a temporary folder. The usual path is to put bytes on disk, construct a store, which
 * loads and logs any trouble at once, change values, call flush() and read the path back through a
 * new store. Log lines and the number of folder entries are checked along with the values. Other
 * tests add a failing disk, special files, a second process, or an engine whose system does the
 * flushing.
 */
#include "platform/services/preference_store.h"

#include "file_size_limit.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/services/preference_flush_system.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gl {
namespace {

using test_support::FileSizeLimit;
using test_support::readFile;
using test_support::TempFolder;
using test_support::writeFile;

// GoogleTest builds a new fixture object for each test, so the folder and the log start empty.
// Within one test they are shared, so loops over cases have to reset both by hand.
class PreferenceStoreTest : public ::testing::Test {
protected:
    std::filesystem::path prefs() const { return folder / "prefs.json"; }
    size_t filesInFolder() const {
        size_t n = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(folder.path()))
            ++n;
        return n;
    }
    TempFolder folder;
    LogCapture log;
};

TEST_F(PreferenceStoreTest, ValuesSurviveAReloadAndAbsentKeysGiveTheDefault) {
    {
        PreferenceStore store(prefs());
        store.set("CoinsCount", 42);
        store.set("Negative", -7);
        store.set("Max", std::numeric_limits<int32_t>::max());
        store.set("Min", std::numeric_limits<int32_t>::min());
        store.set("Gone", 5);
        store.remove("Gone");
        ASSERT_TRUE(store.flush());
    }
    PreferenceStore reloaded(prefs());
    EXPECT_EQ(reloaded.get("CoinsCount"), 42);
    EXPECT_EQ(reloaded.get("Negative"), -7);
    EXPECT_EQ(reloaded.get("Max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(reloaded.get("Min"), std::numeric_limits<int32_t>::min());
    EXPECT_FALSE(reloaded.has("Gone"));
    EXPECT_EQ(reloaded.get("Gone", 1), 1);
    EXPECT_EQ(reloaded.get("MusicState", 1), 1);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferenceStoreTest, MissingFileIsAnEmptyStoreWithoutComplaint) {
    PreferenceStore store(prefs());
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(store.get("SFXState", 1), 1);
    EXPECT_FALSE(store.dirty());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(filesInFolder(), 0u);  // nothing written until something changes
}

TEST_F(PreferenceStoreTest, DamagedFileGivesDefaultsAndIsKeptAside) {
    // Nothing may survive from any of these. 4294967296 is 2^32 and would wrap to 0 if cut to 32
    // bits; get() would then look right by accident, which is why values() is checked as well.
    const std::string cases[] = {
        "{\"version\":1,\"values\":{\"CoinsCount\":12",             // cut short
        "",                                                         // empty
        "\x01\x02garbage\xff",                                      // not text
        "[1,2,3]",                                                  // not an object
        "{\"version\":1,\"values\":{\"CoinsCount\":\"12\"}}",       // a string value
        "{\"version\":1,\"values\":{\"CoinsCount\":1.5}}",          // a fraction
        "{\"version\":1,\"values\":{\"CoinsCount\":4294967296}}",   // beyond 32 bits
        "{\"version\":1,\"values\":{\"CoinsCount\":-2147483649}}",  // below 32 bits
    };
    for (const std::string& damaged : cases) {
        SCOPED_TRACE(damaged);
        log.clear();
        // Emptying the folder makes the next copy damaged-1 again; with the last case's copy still
        // there, different bytes would go to damaged-2.
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        writeFile(prefs(), damaged);

        PreferenceStore store(prefs());
        EXPECT_TRUE(store.values().empty());
        EXPECT_EQ(store.get("CoinsCount"), 0);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("prefs.json.damaged-1"));
        EXPECT_EQ(readFile(folder / "prefs.json.damaged-1"), damaged);

        // Play goes on: the next save replaces the damaged file, the copy stays.
        store.set("CoinsCount", 3);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(PreferenceStore(prefs()).get("CoinsCount"), 3);
        EXPECT_EQ(readFile(folder / "prefs.json.damaged-1"), damaged);
    }
}

TEST_F(PreferenceStoreTest, BadEntriesAreDroppedByNameAndEveryGoodOneKept) {
    const std::string damaged =
        "{\"version\":1,\"values\":{\"CoinsCount\":57,\"MusicState\":\"on\","
        "\"CollectedKeys\":2,\"Big\":4294967296,\"Half\":0.5}}";
    writeFile(prefs(), damaged);
    {
        PreferenceStore store(prefs());
        EXPECT_EQ(store.get("CoinsCount"), 57);
        EXPECT_EQ(store.get("CollectedKeys"), 2);
        EXPECT_EQ(store.get("MusicState", 1), 1);
        EXPECT_EQ(store.values().size(), 2u);
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string& line = log.lines()[0];
        EXPECT_NE(line.find("\"MusicState\" (not an integer)"), std::string::npos) << line;
        EXPECT_NE(line.find("\"Big\" (outside the 32-bit range)"), std::string::npos) << line;
        EXPECT_NE(line.find("\"Half\" (not an integer)"), std::string::npos) << line;
        EXPECT_NE(line.find("kept the other 2 values"), std::string::npos) << line;
        EXPECT_EQ(readFile(folder / "prefs.json.damaged-1"), damaged);
        // The first save puts back a clean file even when nothing else changed.
        ASSERT_TRUE(store.flush());
    }
    log.clear();
    PreferenceStore relaunched(prefs());
    EXPECT_EQ(relaunched.get("CoinsCount"), 57);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.damaged-2"));
}

TEST_F(PreferenceStoreTest, SameDamageMetAgainBeforeASaveIsKeptOnlyOnce) {
    const std::string damaged = "{\"version\":1,\"values\":{\"CoinsCount\":57,\"X\":\"y\"}}";
    writeFile(prefs(), damaged);
    // Nothing is flushed, so all three launches read the same bytes. The first makes the copy; the
    // later ones must recognise it and not take a new number.
    for (int launch = 0; launch < 3; ++launch) {
        PreferenceStore store(prefs());  // each launch ends before its first save
        EXPECT_EQ(store.get("CoinsCount"), 57);
    }
    EXPECT_EQ(readFile(folder / "prefs.json.damaged-1"), damaged);
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.damaged-2"));
    EXPECT_TRUE(log.contains("already kept as"));
}

TEST_F(PreferenceStoreTest, FolderInThePlaceOfTheFileIsReportedAsOneAndLeftAlone) {
    std::filesystem::create_directories(prefs() / "inside");
    PreferenceStore store(prefs());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("is a folder")) << log.lines()[0];
    EXPECT_FALSE(log.contains("JSON"));
    store.set("CoinsCount", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(std::filesystem::is_directory(prefs() / "inside"));
    EXPECT_EQ(filesInFolder(), 1u);  // no copy, no temporary file left
}

TEST_F(PreferenceStoreTest, DamagedFileOnAFullDiskStaysUntilItsCopyAndTheCleanSaveAreWritten) {
    struct Case {
        const char* label;
        std::string damaged;
        // What CoinsCount reads after loading: 57 where only the entry X is bad, 0 where the
        // cut-off text yields nothing and get() falls back to its default.
        int32_t coinsKept;
    };
    const Case cases[] = {
        {"one bad entry", "{\"version\":1,\"values\":{\"CoinsCount\":57,\"X\":\"y\"}}", 57},
        {"not JSON", "{\"version\":1,\"values\":{\"CoinsCount\":57", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        writeFile(prefs(), c.damaged);
        {
            // The limit starts only after the damaged file is written. Until lift() both the copy
            // and the save are expected to fail, and a save without a copy would destroy the only
            // record of the damage.
            FileSizeLimit full(0);
            PreferenceStore store(prefs());
            EXPECT_EQ(store.get("CoinsCount"), c.coinsKept);
            EXPECT_TRUE(log.contains("could not keep a copy yet"));
            store.set("CollectedKeys", 2);
            EXPECT_FALSE(store.flush());
            EXPECT_EQ(readFile(prefs()), c.damaged) << "the only copy is still in place";
            EXPECT_EQ(filesInFolder(), 1u) << "no half copy, no temporary file";
            // A launch while the disk is still full finds what the last one found.
            EXPECT_EQ(PreferenceStore(prefs()).get("CoinsCount"), c.coinsKept);

            full.lift();
            // This one flush has two jobs: make the copy that failed at load and write the clean
            // file. CollectedKeys, set while the disk was full, must have outlived the failed
            // flush in memory.
            ASSERT_TRUE(store.flush());
        }
        EXPECT_EQ(readFile(folder / "prefs.json.damaged-1"), c.damaged);
        const PreferenceStore relaunched(prefs());
        EXPECT_EQ(relaunched.get("CoinsCount"), c.coinsKept);
        EXPECT_EQ(relaunched.get("CollectedKeys"), 2);
        log.clear();
    }
}

TEST_F(PreferenceStoreTest, WhatIsNotAPlainFileIsReportedLeftAloneAndNeverReplaced) {
    struct Case {
        const char* label;
        // Puts the obstacle at the given path. An ASSERT_ inside one of these lambdas returns from
        // the lambda only, so the test body runs on after it fails.
        std::function<void(const std::filesystem::path&)> make;
        const char* problem;
    };
    const Case cases[] = {
        {"named pipe", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
         "is a named pipe"},
        {"link to a device",
         [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); },
         "is a symbolic link to /dev/zero, which is a device"},
        {"link to a pipe",
         [](const auto& file) {
             const auto pipe = file.parent_path() / "pipe";
             ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
             std::filesystem::create_symlink(pipe, file);
         },
         "which is a named pipe"},
        {"link to nothing",
         [](const auto& file) { std::filesystem::create_symlink("missing.json", file); },
         "leads to no file"},
        {"too large",
         [](const auto& file) {
             writeFile(file, std::string(PreferenceStore::kMaxFileBytes + 1, ' '));
         },
         "is larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        c.make(prefs());
        // symlink_status looks at the link itself; status would follow it and could not show
        // whether the link had been replaced.
        const auto before = std::filesystem::symlink_status(prefs()).type();
        const auto filesBefore = filesInFolder();

        // Loading has to judge the file type before reading: opening a pipe waits for a writer and
        // /dev/zero never ends, so a store that simply read the path would hang here.
        PreferenceStore store(prefs());
        EXPECT_TRUE(store.values().empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(c.problem)) << log.lines()[0];
        EXPECT_TRUE(log.contains("progress will not be kept")) << log.lines()[0];
        store.set("CoinsCount", 1);
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(std::filesystem::symlink_status(prefs()).type(), before);
        EXPECT_EQ(filesInFolder(), filesBefore) << "no copy, no temporary file";
        log.clear();
    }
}

TEST_F(PreferenceStoreTest, LinkToAPlainFileIsFollowedAndStaysALink) {
    const TempFolder elsewhere;
    const auto real = elsewhere / "kept.json";
    writeFile(real, "{\"version\":1,\"values\":{\"CoinsCount\":5}}");
    std::filesystem::create_symlink(real, prefs());
    {
        PreferenceStore store(prefs());
        EXPECT_EQ(store.get("CoinsCount"), 5);
        store.set("CoinsCount", 6);
        ASSERT_TRUE(store.flush());
    }
    // Renaming a new file onto prefs() would replace the link itself, not the file it leads to.
    EXPECT_TRUE(std::filesystem::is_symlink(prefs()));
    EXPECT_EQ(PreferenceStore(real).get("CoinsCount"), 6) << "the file the link leads to";
    EXPECT_EQ(filesInFolder(), 1u);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferenceStoreTest, SecondDamageIsKeptBesideTheFirst) {
    writeFile(prefs(), "first");
    // Loading alone makes the copy, so the store can end at the semicolon. The braces matter:
    // PreferenceStore(prefs()); would be parsed as the declaration of a function named prefs, and
    // no store would be built.
    PreferenceStore{prefs()};
    writeFile(prefs(), "second");
    PreferenceStore{prefs()};
    EXPECT_EQ(readFile(folder / "prefs.json.damaged-1"), "first");
    EXPECT_EQ(readFile(folder / "prefs.json.damaged-2"), "second");
}

TEST_F(PreferenceStoreTest, KeysAreDataNotPathsOrSyntax) {
    // Slashes, quotes and control characters would break a path or JSON text they were pasted
    // into. The explicit length of 10 keeps the NUL and the text after it; without it the string
    // would end at "nul".
    const std::string keys[] = {
        "../../escape",
        "/etc/passwd",
        "a\"b",
        "quote\": 5, \"x",
        "line\nbreak",
        "back\\slash",
        std::string("nul\0inside", 10),
        "",
        "\u91d1\u5e01",
    };
    {
        PreferenceStore store(prefs());
        // The nine keys get the values 1 to 9, so two keys that merged or swapped would show. The
        // default of -1 used below is none of these, so a lost key cannot pass.
        int32_t value = 1;
        for (const auto& key : keys) store.set(key, value++);
        ASSERT_TRUE(store.flush());
    }
    EXPECT_EQ(filesInFolder(), 1u);
    PreferenceStore reloaded(prefs());
    EXPECT_EQ(reloaded.values().size(), std::size(keys));
    int32_t value = 1;
    for (const auto& key : keys) EXPECT_EQ(reloaded.get(key, -1), value++) << key;
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferenceStoreTest, KeyThatIsNotUtf8IsRefusedAndTheRestStillSaves) {
    PreferenceStore store(prefs());
    store.set("good", 1);
    // The bytes 0xFF and 0xFE occur nowhere in valid UTF-8. The key is turned away in set(), so it
    // is not there at flush() to spoil the save of the good one.
    store.set("bad\xff\xfe", 2);
    EXPECT_FALSE(store.has("bad\xff\xfe"));
    EXPECT_TRUE(log.contains("not valid UTF-8"));
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(PreferenceStore(prefs()).get("good"), 1);
}

TEST_F(PreferenceStoreTest, LeftoverTemporaryFilesOfEndedSavesGoAndALiveWritersStays) {
    {
        PreferenceStore store(prefs());
        store.set("CoinsCount", 9);
        ASSERT_TRUE(store.flush());
    }
    // A process that has ended: its pid names no one once it is reaped.
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    // _exit ends the child without running destructors or exit handlers; otherwise it would carry
    // on with the test and delete the folder the parent still uses.
    if (ended == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);

    const std::string cut = "{\"version\":1,\"val";
    const auto older = folder / "prefs.json.tmp";
    const auto endedWriters = folder / ("prefs.json.tmp-" + std::to_string(ended));
    const auto liveWriters = folder / ("prefs.json.tmp-" + std::to_string(::getppid()));
    for (const auto& leftover : {older, endedWriters, liveWriters}) writeFile(leftover, cut);

    // The clean-up belongs to loading, as the files are checked with no flush in between. The pid
    // in the name decides: an ended or absent one means a leftover, a running one a save to keep.
    PreferenceStore store(prefs());
    EXPECT_EQ(store.get("CoinsCount"), 9);
    EXPECT_FALSE(std::filesystem::exists(older));
    EXPECT_FALSE(std::filesystem::exists(endedWriters));
    EXPECT_EQ(readFile(liveWriters), cut);  // another program's save under way
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferenceStoreTest, TwoProgramsSavingOneFileLeaveOneWholeSave) {
    // Each program writes all its keys with its own value; a save mixed from two temporary
    // files, or one renamed from under the other, would show up as mixed values or a failure.
    constexpr int kKeys = 200;
    // With who * 1000 + save, the first program writes 1001 to 1100 and the second 2001 to 2100.
    // The ranges never meet, so a mixture of their saves is visible.
    constexpr int kSaves = 100;
    const auto saveAs = [&](int32_t who) {
        LogCapture quiet;
        PreferenceStore store(prefs());
        bool allSaved = true;
        for (int save = 1; save <= kSaves; ++save) {
            for (int i = 0; i < kKeys; ++i) store.set("Key" + std::to_string(i), who * 1000 + save);
            // flush() stands first so that it runs even after an earlier failure; with the
            // operands swapped, one failed save would stop all later ones.
            allSaved = store.flush() && allSaved;
        }
        return allSaved;
    };
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    // Test failures recorded in the child never reach the parent, so its result travels as the
    // exit code.
    if (other == 0) ::_exit(saveAs(2) ? 0 : 1);
    // EXPECT, not ASSERT: a failure here must not return before waitpid, or the child could go on
    // writing while the fixture removes the folder.
    EXPECT_TRUE(saveAs(1));
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the other program's saves failed";

    PreferenceStore result(prefs());
    ASSERT_EQ(result.values().size(), size_t(kKeys));
    const int32_t value = result.get("Key0");
    for (int i = 0; i < kKeys; ++i) EXPECT_EQ(result.get("Key" + std::to_string(i)), value);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferenceStoreTest, FailedSaveIsLoggedOnceAndRetriedUntilItWorks) {
    // A file where the folder should be: nothing can be created under it.
    const auto blocked = folder / "blocked";
    writeFile(blocked, "not a folder");
    PreferenceStore store(blocked / "prefs.json");
    store.set("CoinsCount", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(log.lines().size(), 1u);

    std::filesystem::remove(blocked);
    // No set() comes in between: the change still pending drives the save, and flush() has to
    // create the missing folder first.
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(PreferenceStore(blocked / "prefs.json").get("CoinsCount"), 1);
}

TEST_F(PreferenceStoreTest, ChangeReachesTheDiskByTheEndOfItsFrame) {
    // Declared before the engine, so it is destroyed after it; the flush system and the writer
    // component both refer to this store.
    PreferenceStore store(prefs());
    Engine engine;
    engine.addSystem(std::make_unique<PreferenceFlushSystem>(store));

    // A component's update is the game's typical writer; the flush comes after it.
    struct Writer : Component {
        PreferenceStore* store = nullptr;
        // Adds one per frame, starting from the default 0, so the file must read 1 after the first
        // step and 2 after the second. A flush ahead of the updates would leave it a frame behind.
        void update() override { store->set("CoinsCount", store->get("CoinsCount") + 1); }
    };
    engine.scene().createObject("writer").addComponent<Writer>().store = &store;
    engine.step(1.0 / 60);
    EXPECT_EQ(PreferenceStore(prefs()).get("CoinsCount"), 1);
    engine.step(1.0 / 60);
    EXPECT_EQ(PreferenceStore(prefs()).get("CoinsCount"), 2);
    EXPECT_FALSE(store.dirty());
}

}  // namespace
}  // namespace gl
