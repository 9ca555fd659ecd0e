#pragma once
// The one typed front over the preference store: every value the game keeps between runs is a
// static property here (getter X(), setter X(value)), stored as a 32-bit integer under its key.
// A flag is on only when it reads exactly 1.
//
// The store is the program's, reached through the engine's outside services. attach() names
// the engine (the registry and the linker do so at creation); with no engine or no store the
// values are kept in memory for the run instead, with one log line.
#include <cstdint>
#include <string>
#include <string_view>

namespace gl {
class Engine;
class PreferenceStore;
}  // namespace gl

namespace game {

class PreferenceManager {
public:
    PreferenceManager() = delete;

    // Numbers appended to the numbered keys; nothing in the game sets them.
    static int myLevelNumber;
    static int myThreadNumber;
    static int myPinNumber;

    static inline const std::string Const_FirstTime = "FirstTime";
    static inline const std::string Const_Consent = "Consent";
    static inline const std::string Const_ConsentState = "Const_ConsentState";
    static inline const std::string Const_CanShuffle = "CanShuffle";
    static inline const std::string Const_FirstShuffle = "FirstShuffle";
    static inline const std::string Const_State = "LevelState";
    static inline const std::string Const_Stars = "LevelStars";
    static inline const std::string Const_AdsStars = "AdsStars";
    static inline const std::string Const_CurrentLevel = "CurrentLevel";
    static inline const std::string Const_ShopMessage = "ShopMessage";
    static inline const std::string Const_ShopIcon = "ShopIcon";
    static inline const std::string Const_CollectedKeys = "CollectedKeys";
    static inline const std::string Const_currentLevelBeforeBonusLevel =
        "currentLevelBeforeBonusLevel";
    static inline const std::string Const_SFXState = "SFXState";
    static inline const std::string Const_MusicState = "MusicState";
    static inline const std::string Const_VibrationState = "VibrationState";
    static inline const std::string Const_CoinsCount = "CoinsCount";
    // Base of the best score of each regular level: "BestScore" followed by its number.
    static inline const std::string Const_BestScore = "BestScore";
    static inline const std::string Const_ThreadState = "ThreadState";
    static inline const std::string Const_CurrentThread = "CurrentThread";
    static inline const std::string Const_PinState = "PinState";
    static inline const std::string Const_CurrentTPin = "CurrentPin";
    static inline const std::string Const_WasDeclinedPin = "WasDeclinedPin";
    static inline const std::string Const_WasDeclinedThread = "WasDeclinedThread";
    // The settings panel's keys beyond sound and vibration. An absent key reads as the game
    // behaved before the setting existed.
    static inline const std::string Const_Language = "Language";
    static inline const std::string Const_LeftHanded = "LeftHanded";
    static inline const std::string Const_LegShapeCue = "LegShapeCue";
    static inline const std::string Const_FrameCap = "FrameCap";
    static inline const std::string Const_RecordsState = "RecordsState";
    static inline const std::string Const_RenderScale = "RenderScale";
    static inline const std::string Const_Shadows = "Shadows";

    // Most keys the player can hold towards the bonus level.
    static constexpr int kMaxCollectedKeys = 3;

    // The engine whose outside services hold the store. Safe to call again; the engine must
    // outlive its use here or be replaced by a later attach (a dead engine is noticed).
    static void attach(const gl::Engine& engine);
    // Forgets the engine and every value kept in memory (tests, shutdown).
    static void detach();

    // Keys that other classes touch directly.
    static int readInt(std::string_view key, int absentValue);
    static void writeInt(std::string_view key, int value);
    static void deleteKey(std::string_view key);

    static int TotalCoins();
    static void TotalCoins(int value);
    static int CollectedKeys();
    static void CollectedKeys(int value);  // clamped to 0..3
    static int currentLevelBeforeBonusLevel();
    static void currentLevelBeforeBonusLevel(int value);
    static int CanPlaySfx();
    static void CanPlaySfx(int value);
    static int CanPlayMusic();
    static void CanPlayMusic(int value);
    static int CanVibrate();
    static void CanVibrate(int value);
    // The interface language: kChinese (also any value that is not kEnglish) or kEnglish.
    static constexpr int kChinese = 0;
    static constexpr int kEnglish = 1;
    static int Language();
    static void Language(int value);
    // Flag: the HUD's stomp button and dials on the left.
    static int LeftHanded();
    static void LeftHanded(int value);
    // Flag: a shape beside the next leg's colour.
    static int LegShapeCue();
    static void LegShapeCue(int value);
    // Frames per second at most: 30 or 60; kUncapped for no cap; anything else (absent too)
    // paces as the window's refresh does.
    static constexpr int kUncapped = -1;
    static int FrameCap();
    static void FrameCap(int value);
    // Flag, absent reads 1: analytics and attribution records are kept.
    static int RecordsState();
    static void RecordsState(int value);
    // The 3D scene's drawing size in percent of the window, kMinRenderScale..100 (the interface
    // is always drawn at full size). Absent reads 100; a stored value out of range reads 100
    // too, so a damaged file never shrinks the picture to nothing. The setter refuses (and
    // logs) a value out of range and keeps what was stored.
    static constexpr int kMinRenderScale = 50;
    static int RenderScale();
    static void RenderScale(int percent);
    // Flag, absent reads 1: the sun casts shadows (the graphics row; off for slow machines).
    static int Shadows();
    static void Shadows(int value);
    static int IsFirstTime();
    static void IsFirstTime(int value);
    static int HasShownConsent();
    static void HasShownConsent(int value);
    static int ConsentState();
    static void ConsentState(int value);
    static int CanShuffle();  // always 0
    static void CanShuffle(int value);
    static int IsFirstShuffle();
    static void IsFirstShuffle(int value);
    static int LevelState();  // 1 while myLevelNumber is 0
    static void LevelState(int value);
    static int LevelStars();
    static void LevelStars(int value);
    static int AdsStars();
    static void AdsStars(int value);
    // The level the player has reached (1..5); the splash continues there. 0: a first launch.
    static int CurrentLevelState();
    static void CurrentLevelState(int value);
    // The best score reached in a level (by its number), in points; 0 before the first end.
    // Kept to the hundredth of a point, the store holding integers only.
    static float BestScore(int levelNumber);
    static void BestScore(int levelNumber, float score);
    static int ThreadItemState();  // 1 while myThreadNumber is 0
    static void ThreadItemState(int value);
    static int CurrentThread();
    static void CurrentThread(int value);
    static int WasThreadDeclined();
    static void WasThreadDeclined(int value);
    static int PinItemState();  // 1 while myPinNumber is 0
    static void PinItemState(int value);
    static int CurrentPin();
    static void CurrentPin(int value);
    static int WasPinDeclined();
    static void WasPinDeclined(int value);
    static int HasShowedShopMessage();  // always 1
    static void HasShowedShopMessage(int value);
    static int ShouldShowShopIcon();
    static void ShouldShowShopIcon(int value);
};

}  // namespace game
