// A writer killed at random moments of its saves must leave a file that reads back as one
// complete save: every key with its old or its new value, never a mix of the two, never garbage.
#include "platform/core/log.h"
#include "platform/services/preference_store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

namespace gl {
namespace {

constexpr int kKeys = 300;  // enough that a save spans more than one write of the disk
constexpr int kKills = 200;
constexpr int kStride = 1000;  // value = generation * kStride + key index

std::string keyName(int i) {
    return "Key" + std::to_string(i);
}

// The generation every key of the file holds, or -1 when the keys disagree or are missing.
int generationOf(const PreferenceStore& store) {
    if (store.values().size() != size_t(kKeys)) return -1;
    const int generation = store.get(keyName(0)) / kStride;
    for (int i = 0; i < kKeys; ++i)
        if (store.get(keyName(i), -1) != generation * kStride + i) return -1;
    return generation;
}

[[noreturn]] void saveForever(const std::filesystem::path& file, int fromGeneration) {
    LogCapture quiet;
    PreferenceStore store(file);
    for (int generation = fromGeneration + 1;; ++generation) {
        for (int i = 0; i < kKeys; ++i) store.set(keyName(i), generation * kStride + i);
        store.flush();
    }
}

TEST(PreferenceStoreKill, KilledWriterLeavesTheOldOrTheNewSaveWhole) {
    test_support::TempFolder folder;
    const auto file = folder / "prefs.json";
    {
        PreferenceStore first(file);
        for (int i = 0; i < kKeys; ++i) first.set(keyName(i), i);  // generation 0
        ASSERT_TRUE(first.flush());
    }

    std::mt19937 random(20240611);
    // Up to 20 ms: a save with its syncs takes about 1 ms on a quiet disk and several on a busy
    // one.
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    int generation = 0;
    int roundsThatSaved = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForever(file, generation);
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture log;
        PreferenceStore store(file);
        const int now = generationOf(store);
        ASSERT_GE(now, generation) << "after kill " << kill << ": keys mixed, lost or garbled";
        ASSERT_TRUE(log.lines().empty()) << "after kill " << kill << ": " << log.lines()[0];
        if (now > generation) ++roundsThatSaved;
        generation = now;
    }
    // Unless the writer got through saves, the kills had nothing to cut short. How many it
    // finishes depends on the disk, so only "some" is asked for.
    EXPECT_GT(roundsThatSaved, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.damaged-1"));
}

}  // namespace
}  // namespace gl
