/*
 * Turns the Chinese text that content and code write into what the player sees in the chosen
 * language. shownText tries the plain answers first: the text itself when English is not asked for
 * or there is nothing to translate, then an exact match in kStrings, then the entries with a
 * number placeholder through matchNumbered. Both searches walk the table from top to bottom, so
 * the first matching entry wins. The table is constant and the functions keep no state between
 * calls.
 */
#include "services/string_table.h"

#include "services/preference_manager.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace game {

namespace {

// Chinese as the game has always written it (trailing spaces included), English beside it.
constexpr std::array kStrings = {
    // splash
    UiString{"巨人之腿", "Giant Legs"},
    // HUD and tutorial
    UiString{"踩!", "Stomp"},
    UiString{"准备好了!", "Ready!"},
    UiString{"点击屏幕继续", "Tap to continue"},
    UiString{"点击左侧地面\n迈出左腿", "Tap the ground on the left\nto step with the left leg"},
    UiString{"点击右侧地面\n迈出右腿", "Tap the ground on the right\nto step with the right leg"},
    UiString{"点击地面迈步", "Tap the ground to step"},
    UiString{"这是关卡进度\n走到终点就过关!",
             "This is the level's progress\nreach the end to win!"},
    UiString{"这是你的生命值\n别让小人刺伤你的腿!",
             "This is your health\ndon't let the little ones stab your legs!"},
    UiString{"小人爬上腿时\n按 踩! 消灭它们",
             "When they climb your legs\npress Stomp! to crush them"},
    // end screens and the level-complete panel
    UiString{"继续加油!          ", "Keep going!"},
    UiString{"很好", "Nice"},
    UiString{"太棒了!赞.赞!      ", "Awesome! Great! Great!"},
    UiString{"再玩一次", "Play again"},
    UiString{"下一关", "Next level"},
    UiString{"继续", "Continue"},
    UiString{"宝箱", "Chests"},
    UiString{"关卡{} 已完成", "Level {} complete"},
    UiString{"关卡{}", "Level {}"},
    // pause panel
    UiString{"暂停", "Paused"},
    UiString{"继续游戏", "Resume"},
    UiString{"重新开始", "Restart level"},
    UiString{"设置", "Settings"},
    UiString{"退出", "Quit"},
    // settings panel
    UiString{"音乐", "Music"},
    UiString{"音效", "Sound effects"},
    UiString{"振动", "Vibration"},
    UiString{"语言", "Language"},
    UiString{"左手模式", "Left-handed"},
    UiString{"下一条腿的形状提示", "Next leg shape cue"},
    UiString{"帧率上限", "Frame cap"},
    UiString{"画面精度", "Render scale"},
    UiString{"画面质量", "Graphics"},
    UiString{"高", "High"},
    UiString{"低", "Low"},
    UiString{"数据记录", "Analytics records"},
    UiString{"开", "On"},
    UiString{"关", "Off"},
    UiString{"不限", "Unlimited"},
    UiString{"返回", "Back"},
    // end screens: the score, the level's best, sharing a screenshot
    UiString{"得分 {}", "Score {}"},
    UiString{"最高分 {}", "Best {}"},
    UiString{"分享", "Share"},
    UiString{"已保存:", "Saved:"},
    UiString{"保存失败", "Could not save"},
    UiString{"关卡无法载入", "This level cannot be loaded"},
    // practice scene
    UiString{"练习场", "Practice ground"},
    UiString{"点左半屏迈左脚，点右半屏迈右脚",
             "Tap the left half to step left, the right half to step right"},
    UiString{"返回游戏", "Back to the game"},
    UiString{"手指拖动木箱", "Drag a crate with a finger"},
    UiString{"点球跟随，再点放下", "Tap the ball to pick it up, tap again to drop it"},
    UiString{"按住屏幕，小旗跟着走", "Hold the screen and the flag follows"},
    UiString{"按住两秒，剪刀画线", "Hold for two seconds and the scissors draw a line"},
    UiString{"剪刀准备中……", "Scissors getting ready..."},
    // debug panel (for developers, kept short)
    UiString{"调试", "Debug"},
    UiString{"关卡 {}", "Level {}"},
    UiString{"奖励关", "Bonus level"},
    UiString{"练习", "Practice"},
    UiString{"给三把钥匙", "Give 3 keys"},
    UiString{"给金币", "Give coins"},
    UiString{"显示碰撞体", "Colliders"},
    UiString{"导航网格", "Nav mesh"},
    UiString{"帧时间", "Frame time"},
    UiString{"关闭", "Close"},
    // the language button names the language in its own script in either language
    UiString{"中文", "English"},
};

// Only the first placeholder of an entry is looked for, so an entry carries one number.
constexpr std::string_view kNumber = "{}";

// Digits and minus signs pass, so "12" and "-3" count as numbers, while "3.5", " 3" and an empty
// text do not.
bool isWholeNumber(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        // The cast is needed because bytes of Chinese characters can be negative as plain char,
        // and std::isdigit is undefined for those.
        return std::isdigit(static_cast<unsigned char>(c)) || c == '-';
    });
}

// The English for a text built around a number, when `pattern` is one and `text` matches it.
bool matchNumbered(const UiString& entry, std::string_view text, std::string& out) {
    // Positions and sizes are in bytes, not characters: each Chinese character here takes three in
    // UTF-8.
    const size_t at = entry.chinese.find(kNumber);
    if (at == std::string_view::npos) return false;
    const std::string_view before = entry.chinese.substr(0, at);
    const std::string_view after = entry.chinese.substr(at + kNumber.size());
    // The size test keeps the two ends from overlapping in a short text and the subtraction below
    // from wrapping under zero.
    if (text.size() < before.size() + after.size() || !text.starts_with(before) ||
        !text.ends_with(after))
        return false;
    // For "关卡12 已完成", 18 bytes less 6 in front and 10 behind leaves the 2 bytes "12", which gives
    // "Level 12 complete".
    const std::string_view number =
        text.substr(before.size(), text.size() - before.size() - after.size());
    // This also separates similar entries: for "关卡 3" the entry "关卡{}" leaves " 3", refused for
    // its space, so the later "关卡 {}" takes it.
    if (!isWholeNumber(number)) return false;
    const size_t englishAt = entry.english.find(kNumber);
    // Written only once every check has passed, so a failed entry leaves out untouched. Without a
    // placeholder in the English, the whole of it is taken and the number follows at its end.
    out = std::string(entry.english.substr(0, englishAt));
    out += number;
    // Without this test npos plus the placeholder's size would wrap to 1 and add most of the
    // English a second time.
    if (englishAt != std::string_view::npos)
        out += entry.english.substr(englishAt + kNumber.size());
    return true;
}

}  // namespace

// The span points into a table of static storage, so it stays valid for the whole run.
std::span<const UiString> uiStrings() {
    return kStrings;
}

std::string shownText(std::string_view text, int language) {
    if (language != PreferenceManager::kEnglish || isLanguageFree(text)) return std::string(text);
    // The match is exact down to trailing spaces: an entry that ends in spaces is not found by the
    // same text without them.
    for (const UiString& entry : kStrings)
        if (entry.chinese == text) return std::string(entry.english);
    std::string numbered;
    for (const UiString& entry : kStrings)
        if (matchNumbered(entry, text, numbered)) return numbered;
    return std::string(text);
}

// An empty text gives true, as std::all_of does for an empty range. The 'x' is there for amounts
// such as "x1".
bool isLanguageFree(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) ||
               std::isspace(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == 'x' ||
               c == '.' || c == '%' || c == '/';
    });
}

}  // namespace game
