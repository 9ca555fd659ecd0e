#include "platform/services/preference_store.h"

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/services/preference_flush_system.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <limits>

namespace gl {
namespace {

using test_support::readFile;
using test_support::TempFolder;
using test_support::writeFile;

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
    const std::string cases[] = {
        "{\"version\":1,\"values\":{\"CoinsCount\":12",            // cut short
        "",                                                        // empty
        "\x01\x02garbage\xff",                                     // not text
        "[1,2,3]",                                                 // not an object
        "{\"version\":1,\"values\":{\"CoinsCount\":\"12\"}}",      // a string value
        "{\"version\":1,\"values\":{\"CoinsCount\":1.5}}",         // a fraction
        "{\"version\":1,\"values\":{\"CoinsCount\":4294967296}}",  // beyond 32 bits
        "{\"version\":1,\"values\":{\"A\":1,\"B\":-2147483649}}",  // below 32 bits
    };
    for (const std::string& damaged : cases) {
        SCOPED_TRACE(damaged);
        log.clear();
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

TEST_F(PreferenceStoreTest, SecondDamageIsKeptBesideTheFirst) {
    writeFile(prefs(), "first");
    PreferenceStore{prefs()};
    writeFile(prefs(), "second");
    PreferenceStore{prefs()};
    EXPECT_EQ(readFile(folder / "prefs.json.damaged-1"), "first");
    EXPECT_EQ(readFile(folder / "prefs.json.damaged-2"), "second");
}

TEST_F(PreferenceStoreTest, KeysAreDataNotPathsOrSyntax) {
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
    store.set("bad\xff\xfe", 2);
    EXPECT_FALSE(store.has("bad\xff\xfe"));
    EXPECT_TRUE(log.contains("not valid UTF-8"));
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(PreferenceStore(prefs()).get("good"), 1);
}

TEST_F(PreferenceStoreTest, LeftoverTemporaryFileFromAKilledSaveIsIgnored) {
    {
        PreferenceStore store(prefs());
        store.set("CoinsCount", 9);
        ASSERT_TRUE(store.flush());
    }
    writeFile(folder / "prefs.json.tmp", "{\"version\":1,\"val");
    PreferenceStore store(prefs());
    EXPECT_EQ(store.get("CoinsCount"), 9);
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.tmp"));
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
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(PreferenceStore(blocked / "prefs.json").get("CoinsCount"), 1);
}

TEST_F(PreferenceStoreTest, ChangeReachesTheDiskByTheEndOfItsFrame) {
    PreferenceStore store(prefs());
    Engine engine;
    engine.addSystem(std::make_unique<PreferenceFlushSystem>(store));

    // A component's update is the game's typical writer; the flush comes after it.
    struct Writer : Component {
        PreferenceStore* store = nullptr;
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
