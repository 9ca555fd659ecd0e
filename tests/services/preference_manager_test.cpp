/*
 * Checks PreferenceManager's accessors against the store behind them: called without an argument
 * they read, with one they write. Tests write on one side and read on the other, which pins down
 * key names, defaults and limits. The accessors are static and find their store through the
 * engine's services, so a test can swap the store, remove it or destroy the engine and watch the
 * values fall back to defaults or to memory.
 */
#include "tests/state/game_state_fixture.h"

#include "platform/core/log.h"

#include <fstream>
#include <functional>
#include <string>

namespace game::test {
namespace {

using Preferences = GameStateTest;

// An absent key is not simply 0: the sound, music and vibration switches and the first-launch flag
// read 1.
TEST_F(Preferences, AnEmptyStoreReadsTheFirstLaunchDefaults) {
    struct Case {
        const char* name;
        std::function<int()> read;
        int expected;
    };
    const Case cases[] = {
        {"TotalCoins", [] { return PreferenceManager::TotalCoins(); }, 0},
        {"CollectedKeys", [] { return PreferenceManager::CollectedKeys(); }, 0},
        {"currentLevelBeforeBonusLevel",
         [] { return PreferenceManager::currentLevelBeforeBonusLevel(); }, 0},
        {"CanPlaySfx", [] { return PreferenceManager::CanPlaySfx(); }, 1},
        {"CanPlayMusic", [] { return PreferenceManager::CanPlayMusic(); }, 1},
        {"CanVibrate", [] { return PreferenceManager::CanVibrate(); }, 1},
        {"IsFirstTime", [] { return PreferenceManager::IsFirstTime(); }, 1},
        {"HasShownConsent", [] { return PreferenceManager::HasShownConsent(); }, 0},
        {"LevelStars", [] { return PreferenceManager::LevelStars(); }, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read(), c.expected) << c.name;
}

// A key may differ from its accessor's name, as CoinsCount does for TotalCoins. Changing a key
// would orphan the values already saved under it.
TEST_F(Preferences, ValuesLandUnderTheirKeys) {
    PreferenceManager::TotalCoins(57);
    PreferenceManager::currentLevelBeforeBonusLevel(5);
    PreferenceManager::CanPlayMusic(0);
    EXPECT_EQ(store_->get("CoinsCount"), 57);
    EXPECT_EQ(store_->get("currentLevelBeforeBonusLevel"), 5);
    EXPECT_EQ(store_->get("MusicState"), 0);
    EXPECT_EQ(PreferenceManager::TotalCoins(), 57);
}

// The setter clamps to 0..3 before storing, so 5 becomes 3 and -1 becomes 0. The default of -99
// keeps a key that was not written from passing as a stored 0.
TEST_F(Preferences, CollectedKeysAreClampedToThree) {
    const std::pair<int, int> cases[] = {{5, 3}, {4, 3}, {3, 3}, {2, 2}, {0, 0}, {-1, 0}, {-2, 0}};
    for (auto [requested, stored] : cases) {
        PreferenceManager::CollectedKeys(requested);
        EXPECT_EQ(store_->get("CollectedKeys", -99), stored) << requested;
    }
}

// The range is 50..100 with both ends included, and the two directions differ: a stored 49 reads
// as 100, while writing 49 is refused and keeps the former value.
TEST_F(Preferences, TheRenderScaleReadsFullSizeUnlessAValidPercentIsStored) {
    EXPECT_EQ(PreferenceManager::RenderScale(), 100) << "absent";
    const std::pair<int, int> stored[] = {{75, 75},   {50, 50}, {100, 100}, {49, 100},
                                          {101, 100}, {0, 100}, {-75, 100}};
    for (auto [value, read] : stored) {
        store_->set("RenderScale", value);
        EXPECT_EQ(PreferenceManager::RenderScale(), read) << value;
    }
    gl::LogCapture log{/*echo=*/false};
    PreferenceManager::RenderScale(60);
    for (const int refused : {49, 101, 0, -1}) {
        PreferenceManager::RenderScale(refused);
        EXPECT_EQ(store_->get("RenderScale", -99), 60) << refused << " replaced the setting";
    }
    EXPECT_EQ(log.lines().size(), 4u);
    EXPECT_TRUE(log.contains("RenderScale: refused 49%"));
}

// The current number is part of the key, so setting myLevelNumber to 2 moves LevelState from
// LevelState0 to LevelState2. Number 0 is special for reading only; the write of 4 still lands.
TEST_F(Preferences, NumberedKeysAppendTheirNumber) {
    store_->set("LevelState0", 7);
    EXPECT_EQ(PreferenceManager::LevelState(), 1) << "number 0 reads 1 whatever is stored";
    PreferenceManager::LevelState(4);
    EXPECT_EQ(store_->get("LevelState0"), 4);

    PreferenceManager::myLevelNumber = 2;
    PreferenceManager::LevelState(9);
    PreferenceManager::LevelStars(3);
    EXPECT_EQ(store_->get("LevelState2"), 9);
    EXPECT_EQ(PreferenceManager::LevelState(), 9);
    EXPECT_EQ(store_->get("LevelStars2"), 3);

    PreferenceManager::myPinNumber = 1;
    PreferenceManager::WasPinDeclined(1);
    EXPECT_EQ(store_->get("WasDeclinedPin1"), 1);
    EXPECT_EQ(PreferenceManager::ThreadItemState(), 1);
}

// The stored values are the opposite of the fixed answers, so a getter that consulted the store
// would fail here.
TEST_F(Preferences, FixedAnswersIgnoreTheStore) {
    store_->set("CanShuffle", 1);
    store_->set("ShopMessage", 0);
    EXPECT_EQ(PreferenceManager::CanShuffle(), 0);
    EXPECT_EQ(PreferenceManager::HasShowedShopMessage(), 1);
    PreferenceManager::CanShuffle(5);
    EXPECT_EQ(store_->get("CanShuffle"), 5) << "the setter still writes";
}

TEST_F(Preferences, DeletedKeysReadAsAbsent) {
    PreferenceManager::CollectedKeys(3);
    PreferenceManager::deleteKey(PreferenceManager::Const_CollectedKeys);
    EXPECT_EQ(PreferenceManager::CollectedKeys(), 0);
    EXPECT_FALSE(store_->has("CollectedKeys"));
}

TEST_F(Preferences, ADamagedStoreGivesTheDefaults) {
    const auto file = folder_ / "damaged.json";
    // The JSON breaks off after CoinsCount, yet the 12 before the break is not salvaged:
    // TotalCoins reads its default 0.
    std::ofstream(file, std::ios::binary) << "{\"CoinsCount\": 12, \"SFXState\": ";
    gl::LogCapture log;
    gl::PreferenceStore damaged(file);
    services_->preferences = &damaged;
    EXPECT_EQ(PreferenceManager::TotalCoins(), 0);
    EXPECT_EQ(PreferenceManager::CanPlaySfx(), 1);
    // damaged ends with this test body, so the services must not be left pointing at it.
    services_->preferences = store_;
}

// Limits and defaults hold in memory too: 9 keys become 3, and the unset music switch reads 1.
TEST_F(Preferences, WithoutAStoreValuesLiveInMemoryForTheRun) {
    services_->preferences = nullptr;
    gl::LogCapture log;
    PreferenceManager::TotalCoins(8);
    PreferenceManager::CollectedKeys(9);
    EXPECT_EQ(PreferenceManager::TotalCoins(), 8);
    EXPECT_EQ(PreferenceManager::CollectedKeys(), 3);
    EXPECT_EQ(PreferenceManager::CanPlayMusic(), 1);
    EXPECT_EQ(log.lines().size(), 1u) << "one line for the whole run";
    EXPECT_FALSE(store_->has("CoinsCount"));
}

// The statics outlast a test, hence a reset at both ends: first to drop what earlier tests left,
// last to drop the coins and the attachment made here.
TEST(PreferencesDetached, AnEngineThatIsGoneFallsBackToMemory) {
    resetGameStatics();
    {
        // The engine is destroyed at the closing brace while still attached, before the first
        // value is written.
        gl::Engine engine;
        PreferenceManager::attach(engine);
    }
    gl::LogCapture log;
    PreferenceManager::TotalCoins(4);
    EXPECT_EQ(PreferenceManager::TotalCoins(), 4);
    EXPECT_TRUE(log.contains("no preference store"));
    resetGameStatics();
}

}  // namespace
}  // namespace game::test
