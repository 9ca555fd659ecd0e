/*
 * Keeps the player's progress and settings as integers under string keys. Apart from a few fixed
 * answers, the overload without a value reads through readInt and the one with a value writes
 * through writeInt. Both ask store() for the preference store of the attached engine and fall back
 * to a map in memory when there is none. Accessors for numbered items add a number to the key,
 * mostly taken from the shared static selectors, so the caller sets the selector first.
 */
#include "services/preference_manager.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/preference_store.h"
#include "services/outside_services.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace game {

// Selectors for the numbered keys. They keep their value between calls: with myLevelNumber at 7,
// LevelState and LevelStars both refer to level 7 until it is changed.
int PreferenceManager::myLevelNumber = 0;
int PreferenceManager::myThreadNumber = 0;
int PreferenceManager::myPinNumber = 0;

namespace {

// The engine in use, which is not owned here, together with the fallback values.
struct Binding {
    const gl::Engine* engine = nullptr;
    uint32_t registryId = 0;  // tells whether `engine` still lives
    // The transparent comparator lets a string_view be looked up without building a string.
    std::map<std::string, int, std::less<>> memory;
    bool memoryLogged = false;
};

// A function-local static is built on first use, so it is ready however early the first call
// comes.
Binding& binding() {
    static Binding b;
    return b;
}

// Looks the store up afresh on each call, so one that is added later is picked up at once. Values
// already written to memory are not copied into it. Null tells the caller to use the memory map.
gl::PreferenceStore* store() {
    Binding& b = binding();
    // The id check must come before the engine is dereferenced: a destroyed engine leaves a
    // pointer that is still not null.
    if (b.engine && gl::ObjectRegistry::live(b.registryId)) {
        if (OutsideServices* services = outsideServices(*b.engine))
            if (services->preferences) return services->preferences;
    }
    // Logged once per binding, since this runs on every read and write.
    if (!b.memoryLogged) {
        b.memoryLogged = true;
        gl::logLine(
            "PreferenceManager: no preference store; values are kept in memory for this run");
    }
    return nullptr;
}

// Joins without a separator: a base of "Stars" and 12 would give "Stars12". Changing this form
// would orphan the values already saved.
std::string numbered(const std::string& base, int number) {
    return base + std::to_string(number);
}

}  // namespace

// A later attach replaces the engine but keeps the values held in memory. The cast serves only to
// reach the registry's id.
void PreferenceManager::attach(const gl::Engine& engine) {
    Binding& b = binding();
    b.engine = &engine;
    b.registryId = const_cast<gl::Engine&>(engine).registry().id();
}

// Replaces the whole binding, so the values in memory are dropped and the missing-store notice may
// be logged again. Values in a store are untouched.
void PreferenceManager::detach() {
    binding() = Binding{};
}

int PreferenceManager::readInt(std::string_view key, int absentValue) {
    if (gl::PreferenceStore* s = store()) return s->get(key, absentValue);
    const auto& memory = binding().memory;
    // Uses find because operator[] would insert a zero for an absent key and hide absentValue from
    // later reads.
    auto it = memory.find(key);
    return it == memory.end() ? absentValue : it->second;
}

void PreferenceManager::writeInt(std::string_view key, int value) {
    if (gl::PreferenceStore* s = store())
        s->set(key, value);
    else
        binding().memory[std::string(key)] = value;
}

void PreferenceManager::deleteKey(std::string_view key) {
    if (gl::PreferenceStore* s = store()) {
        s->remove(key);
        return;
    }
    auto& memory = binding().memory;
    if (auto it = memory.find(key); it != memory.end()) memory.erase(it);
}

int PreferenceManager::TotalCoins() {
    return readInt(Const_CoinsCount, 0);
}
void PreferenceManager::TotalCoins(int value) {
    writeInt(Const_CoinsCount, value);
}

int PreferenceManager::CollectedKeys() {
    return readInt(Const_CollectedKeys, 0);
}
// Clamps on writing only: -1 is stored as 0, and anything above kMaxCollectedKeys as that maximum.
// The getter returns what is stored.
void PreferenceManager::CollectedKeys(int value) {
    writeInt(Const_CollectedKeys, std::max(0, std::min(value, kMaxCollectedKeys)));
}

int PreferenceManager::currentLevelBeforeBonusLevel() {
    return readInt(Const_currentLevelBeforeBonusLevel, 0);
}
void PreferenceManager::currentLevelBeforeBonusLevel(int value) {
    writeInt(Const_currentLevelBeforeBonusLevel, value);
}

// Sound effects, music and vibration read as 1 until something is written, so they start switched
// on.
int PreferenceManager::CanPlaySfx() {
    return readInt(Const_SFXState, 1);
}
void PreferenceManager::CanPlaySfx(int value) {
    writeInt(Const_SFXState, value);
}
int PreferenceManager::CanPlayMusic() {
    return readInt(Const_MusicState, 1);
}
void PreferenceManager::CanPlayMusic(int value) {
    writeInt(Const_MusicState, value);
}
int PreferenceManager::CanVibrate() {
    return readInt(Const_VibrationState, 1);
}
void PreferenceManager::CanVibrate(int value) {
    writeInt(Const_VibrationState, value);
}

int PreferenceManager::Language() {
    return readInt(Const_Language, kChinese);
}
void PreferenceManager::Language(int value) {
    writeInt(Const_Language, value);
}
int PreferenceManager::LeftHanded() {
    return readInt(Const_LeftHanded, 0);
}
void PreferenceManager::LeftHanded(int value) {
    writeInt(Const_LeftHanded, value);
}
int PreferenceManager::LegShapeCue() {
    return readInt(Const_LegShapeCue, 0);
}
void PreferenceManager::LegShapeCue(int value) {
    writeInt(Const_LegShapeCue, value);
}
int PreferenceManager::FrameCap() {
    return readInt(Const_FrameCap, 0);
}
void PreferenceManager::FrameCap(int value) {
    writeInt(Const_FrameCap, value);
}
int PreferenceManager::RecordsState() {
    return readInt(Const_RecordsState, 1);
}
void PreferenceManager::RecordsState(int value) {
    writeInt(Const_RecordsState, value);
}

namespace {
// Both ends are allowed. The getter and the setter share this test, so they agree on what is
// valid.
bool isRenderScale(int percent) {
    return percent >= PreferenceManager::kMinRenderScale && percent <= 100;
}
}  // namespace

// A stored value outside the range reads as 100, but is left in place until a valid one is
// written.
int PreferenceManager::RenderScale() {
    const int stored = readInt(Const_RenderScale, 100);
    return isRenderScale(stored) ? stored : 100;
}
// Refuses a bad value instead of clamping it: 150 changes nothing, and the log names the scale
// still in effect.
void PreferenceManager::RenderScale(int percent) {
    if (!isRenderScale(percent)) {
        gl::logLine(gl::concat("RenderScale: refused ", percent, "% (", kMinRenderScale,
                               " to 100); it stays ", RenderScale(), "%"));
        return;
    }
    writeInt(Const_RenderScale, percent);
}

int PreferenceManager::Shadows() {
    return readInt(Const_Shadows, 1);
}
void PreferenceManager::Shadows(int value) {
    writeInt(Const_Shadows, value);
}

// Kept per level, and 1 until written, so each level starts out as a first time.
int PreferenceManager::IsFirstTime() {
    return readInt(numbered(Const_FirstTime, myLevelNumber), 1);
}
void PreferenceManager::IsFirstTime(int value) {
    writeInt(numbered(Const_FirstTime, myLevelNumber), value);
}

int PreferenceManager::HasShownConsent() {
    return readInt(Const_Consent, 0);
}
void PreferenceManager::HasShownConsent(int value) {
    writeInt(Const_Consent, value);
}
int PreferenceManager::ConsentState() {
    return readInt(Const_ConsentState, 0);
}
void PreferenceManager::ConsentState(int value) {
    writeInt(Const_ConsentState, value);
}

int PreferenceManager::CanShuffle() {
    return 0;
}
void PreferenceManager::CanShuffle(int value) {
    writeInt(Const_CanShuffle, value);
}
int PreferenceManager::IsFirstShuffle() {
    return readInt(Const_FirstShuffle, 0);
}
void PreferenceManager::IsFirstShuffle(int value) {
    writeInt(Const_FirstShuffle, value);
}

// Level 0 answers 1 without a lookup; other levels read 0 until a state is written.
int PreferenceManager::LevelState() {
    if (myLevelNumber == 0) return 1;
    return readInt(numbered(Const_State, myLevelNumber), 0);
}
void PreferenceManager::LevelState(int value) {
    writeInt(numbered(Const_State, myLevelNumber), value);
}
int PreferenceManager::LevelStars() {
    return readInt(numbered(Const_Stars, myLevelNumber), 0);
}
void PreferenceManager::LevelStars(int value) {
    writeInt(numbered(Const_Stars, myLevelNumber), value);
}
int PreferenceManager::AdsStars() {
    return readInt(Const_AdsStars, 0);
}
void PreferenceManager::AdsStars(int value) {
    writeInt(Const_AdsStars, value);
}
// 0 means no level has been saved; IntroAnimationScript then starts at its first level.
int PreferenceManager::CurrentLevelState() {
    return readInt(Const_CurrentLevel, 0);
}
void PreferenceManager::CurrentLevelState(int value) {
    writeInt(Const_CurrentLevel, value);
}

namespace {
// Scores are kept as whole hundredths because the store is used for integers here: 12.5 is saved
// as 1250.
constexpr float kScoreHundredths = 100.0f;
// Far above any level's ceiling, and still well inside an int32 once in hundredths.
constexpr float kLargestBestScore = 1.0e7f;
}  // namespace

// Takes the level as an argument and does not look at myLevelNumber.
float PreferenceManager::BestScore(int levelNumber) {
    // A value edited by hand below zero reads as no best yet.
    const int stored = readInt(numbered(Const_BestScore, levelNumber), 0);
    return float(std::max(stored, 0)) / kScoreHundredths;
}
// Overwrites the saved score without comparing, so the caller decides whether the new one is
// better.
void PreferenceManager::BestScore(int levelNumber, float score) {
    // The finite test comes first because clamp would let a NaN through to lround. NaN and
    // infinities become 0, as does -3, while 2e7 is cut to 1e7.
    const float kept = std::isfinite(score) ? std::clamp(score, 0.0f, kLargestBestScore) : 0.0f;
    writeInt(numbered(Const_BestScore, levelNumber), int(std::lround(kept * kScoreHundredths)));
}

// Thread 0 answers 1 without a lookup, as level 0 does; the others read 0 until written.
int PreferenceManager::ThreadItemState() {
    if (myThreadNumber == 0) return 1;
    return readInt(numbered(Const_ThreadState, myThreadNumber), 0);
}
void PreferenceManager::ThreadItemState(int value) {
    writeInt(numbered(Const_ThreadState, myThreadNumber), value);
}
int PreferenceManager::CurrentThread() {
    return readInt(Const_CurrentThread, 0);
}
void PreferenceManager::CurrentThread(int value) {
    writeInt(Const_CurrentThread, value);
}
// Number 0 has no special case here: it reads its own key like any other.
int PreferenceManager::WasThreadDeclined() {
    return readInt(numbered(Const_WasDeclinedThread, myThreadNumber), 0);
}
void PreferenceManager::WasThreadDeclined(int value) {
    writeInt(numbered(Const_WasDeclinedThread, myThreadNumber), value);
}

// Follows the thread items, with myPinNumber as the selector.
int PreferenceManager::PinItemState() {
    if (myPinNumber == 0) return 1;
    return readInt(numbered(Const_PinState, myPinNumber), 0);
}
void PreferenceManager::PinItemState(int value) {
    writeInt(numbered(Const_PinState, myPinNumber), value);
}
int PreferenceManager::CurrentPin() {
    return readInt(Const_CurrentTPin, 0);
}
void PreferenceManager::CurrentPin(int value) {
    writeInt(Const_CurrentTPin, value);
}
int PreferenceManager::WasPinDeclined() {
    return readInt(numbered(Const_WasDeclinedPin, myPinNumber), 0);
}
void PreferenceManager::WasPinDeclined(int value) {
    writeInt(numbered(Const_WasDeclinedPin, myPinNumber), value);
}

int PreferenceManager::HasShowedShopMessage() {
    return 1;
}
void PreferenceManager::HasShowedShopMessage(int value) {
    writeInt(Const_ShopMessage, value);
}
int PreferenceManager::ShouldShowShopIcon() {
    return readInt(Const_ShopIcon, 0);
}
void PreferenceManager::ShouldShowShopIcon(int value) {
    writeInt(Const_ShopIcon, value);
}

}  // namespace game
