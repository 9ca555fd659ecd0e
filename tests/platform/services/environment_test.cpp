// Services that read the machine: the data folder's location and lock, network interfaces,
// haptics.
#include "platform/core/log.h"
#include "platform/services/data_folder.h"
#include "platform/services/haptics.h"
#include "platform/services/network_reachability.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <net/if.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gl {
namespace {

using test_support::ScopedEnv;

TEST(DataFolder, DefaultFollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::filesystem::path expected;
    };
    // An absolute XDG path wins over HOME. A relative or empty one counts as not set and falls
    // back to HOME, and with neither variable the result is an empty path.
    const Case cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/giantlegs"},
        {nullptr, "/home/p", "/home/p/.local/share/giantlegs"},
        {"relative/data", "/home/p", "/home/p/.local/share/giantlegs"},  // XDG wants absolute
        {"", "/home/p", "/home/p/.local/share/giantlegs"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // Both variables are controlled in each case, so the result does not depend on the
        // environment the tests run in. A null entry means the variable is unset.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataFolder::defaultLocation(), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

TEST(DataFolder, ExplicitFolderIsCreatedOnFirstUse) {
    test_support::TempFolder temp;
    DataFolder folder(temp / "a" / "b");
    // Constructing the object only notes the path. Asking for a file inside is what creates the
    // folder, here two levels deep, while the file itself is just named.
    EXPECT_FALSE(std::filesystem::exists(folder.path()));
    EXPECT_EQ(folder.file("prefs.json"), temp / "a" / "b" / "prefs.json");
    EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
}

TEST(DataFolder, FolderThatCannotBeMadeIsLoggedOnce) {
    test_support::TempFolder temp;
    // A regular file as the parent makes creating the folder fail for root as well, which
    // permissions alone would not do.
    test_support::writeFile(temp / "file", "x");
    LogCapture log;
    DataFolder folder(temp / "file" / "data");
    EXPECT_FALSE(folder.ensureExists());
    // The second attempt must fail like the first but add no line: a caller may ask again and
    // again without filling the log.
    EXPECT_FALSE(folder.ensureExists());
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(DataFolder, OneCopyAtATimeHoldsTheFolderAndASecondIsToldWho) {
    test_support::TempFolder temp;
    LogCapture log;
    {
        // Lives until the end of the block, so that the second claim meets a folder that is still
        // held.
        DataFolder first(temp.path());
        EXPECT_EQ(first.claim(), DataFolder::Claim::Own);
        EXPECT_TRUE(first.keepsProgress());
        EXPECT_TRUE(log.lines().empty());

        // Both holders are in one process, so the lock has to conflict between two objects and not
        // just between two processes. A POSIX record lock taken with fcntl belongs to the process
        // and would let this second claim through.
        DataFolder second(temp.path());
        EXPECT_EQ(second.claim(), DataFolder::Claim::InUse);
        EXPECT_FALSE(second.keepsProgress());
        ASSERT_EQ(log.lines().size(), 1u);
        // The process named is the one holding the folder, which here is the test's own.
        EXPECT_TRUE(log.contains(concat("(process ", ::getpid(), ")"))) << log.lines()[0];
        EXPECT_TRUE(log.contains("progress will not be kept")) << log.lines()[0];
    }
    // The lock goes with its holder.
    EXPECT_EQ(DataFolder(temp.path()).claim(), DataFolder::Claim::Own);
}

TEST(DataFolder, FolderThatCannotBeWrittenIsSaidOnceWithWhere) {
    struct Case {
        const char* label;
        // Builds the obstacle inside a fresh temporary folder and returns the path that the data
        // folder is then given.
        std::function<std::filesystem::path(const std::filesystem::path&)> make;
    };
    std::vector<Case> cases = {
        {"a file in its place",
         [](const auto& temp) {
             test_support::writeFile(temp / "data", "x");
             return temp / "data";
         }},
        {"inside a file",
         [](const auto& temp) {
             test_support::writeFile(temp / "file", "x");
             return temp / "file" / "data";
         }},
    };
    // Permissions do not hold back root.
    if (::geteuid() != 0)
        cases.push_back({"read-only", [](const auto& temp) {
                             // Made first and restricted afterwards: mode 0555 still lets the
                             // folder be listed and entered, but no file can be created in it.
                             // Unlike the other cases, the folder itself exists here.
                             std::filesystem::create_directories(temp / "data");
                             ::chmod((temp / "data").c_str(), 0555);
                             return temp / "data";
                         }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        test_support::TempFolder temp;
        const std::filesystem::path where = c.make(temp.path());
        LogCapture log;
        DataFolder folder(where);
        EXPECT_EQ(folder.claim(), DataFolder::Claim::Unwritable);
        EXPECT_FALSE(folder.keepsProgress());
        // Asking for a file after the failed claim runs into the same obstacle again. It must not
        // add a second line, which the count below would show.
        folder.file("prefs.json");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("cannot write to " + where.string())) << log.lines()[0];
        EXPECT_TRUE(log.contains("progress will not be kept")) << log.lines()[0];
        ::chmod(where.c_str(), 0755);
    }
}

TEST(NetworkReachability, OnlyAnUpAndRunningInterfaceOtherThanLoopbackCounts) {
    // Both flags are needed: up means switched on, running means the link is working. So eth0 with
    // only one of them does not count, and lo has both but is ruled out as loopback.
    const unsigned live = IFF_UP | IFF_RUNNING;
    struct Case {
        std::vector<NetworkInterfaceRecord> interfaces;
        bool reachable;
    };
    const Case cases[] = {
        {{}, false},
        {{{"lo", live | IFF_LOOPBACK}}, false},
        {{{"lo", live | IFF_LOOPBACK}, {"eth0", IFF_UP}}, false},       // cable out
        {{{"lo", live | IFF_LOOPBACK}, {"eth0", IFF_RUNNING}}, false},  // switched off
        {{{"lo", live | IFF_LOOPBACK}, {"wlan0", live}}, true},
        {{{"wlan0", live | IFF_BROADCAST | IFF_MULTICAST}}, true},
    };
    for (const Case& c : cases) {
        std::string names;
        // Only labels a failure; for the empty list the label is empty too.
        for (const auto& i : c.interfaces) names += i.name + " ";
        EXPECT_EQ(anyReachable(c.interfaces), c.reachable) << names;
    }
    // The machine's own answer depends on the machine; it must only come without harm, and
    // its loopback (always listed on Linux) must not be what decides it.
    const auto interfaces = listNetworkInterfaces();
    // Starts as true so that a machine listing no interfaces at all is treated like one with
    // loopback alone: neither may be reachable.
    bool onlyLoopback = true;
    for (const auto& i : interfaces) onlyLoopback = onlyLoopback && (i.flags & IFF_LOOPBACK);
    // Checked in this direction only. Another interface may be listed and still be down, so its
    // presence does not prove that the network is reachable.
    if (onlyLoopback) {
        EXPECT_FALSE(isNetworkReachable());
    }
}

TEST(Haptics, EveryPulseIsRecordedWhetherOrNotADevicePlaysIt) {
    // Never rules a device out, while Probe finds one or not depending on the machine. The checks
    // in the loop therefore have to hold for both outcomes.
    for (Haptics::Device device : {Haptics::Device::Never, Haptics::Device::Probe}) {
        LogCapture log;
        Haptics haptics(device);
        haptics.light();
        haptics.medium();
        haptics.heavy();
        // Stops the test here if a pulse is missing, since the lines below index the record.
        ASSERT_EQ(haptics.record().size(), 3u);
        EXPECT_EQ(haptics.record()[0].pulse, HapticPulse::Light);
        EXPECT_EQ(haptics.record()[1].pulse, HapticPulse::Medium);
        EXPECT_EQ(haptics.record()[2].pulse, HapticPulse::Heavy);
        // Compared with hasDevice() and not with a fixed value because of Probe. For Never the
        // check further down makes it false, so all three pulses are recorded as undelivered.
        for (const auto& r : haptics.record()) EXPECT_EQ(r.delivered, haptics.hasDevice());
        if (device == Haptics::Device::Never) {
            EXPECT_FALSE(haptics.hasDevice());
        }
    }
}

}  // namespace
}  // namespace gl
