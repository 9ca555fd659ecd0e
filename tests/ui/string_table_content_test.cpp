// The one table of interface texts: every text has both languages, every text the content or
// the code shows is in it, and the shipped font has a glyph for every character of both.
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_system.h"
#include "services/preference_manager.h"
#include "services/string_table.h"
#include "tests/support/game_test_engine.h"
#include "ui/game_over_screen.h"
#include "ui/next_leg_cue.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace game::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
constexpr int kEnglish = PreferenceManager::kEnglish;
constexpr int kChinese = PreferenceManager::kChinese;

size_t countNumbers(std::string_view text) {
    size_t n = 0;
    // The search resumes two characters after a hit, just past the marker, so "{}{}" counts as 2
    // and a text without markers as 0.
    for (size_t at = text.find("{}"); at != std::string_view::npos; at = text.find("{}", at + 2))
        ++n;
    return n;
}

TEST(StringTable, EveryTextHasBothLanguagesOnce) {
    // The set holds views rather than copies, so it relies on the table's texts staying in place
    // during the loop.
    std::set<std::string_view> seen;
    for (const UiString& s : uiStrings()) {
        EXPECT_FALSE(s.chinese.empty());
        EXPECT_FALSE(s.english.empty()) << s.chinese;
        EXPECT_NE(s.chinese, s.english) << "a line that translates nothing: " << s.chinese;
        EXPECT_TRUE(seen.insert(s.chinese).second) << "twice in the table: " << s.chinese;
        // Unequal counts would leave a number without a place in one language, or a place without
        // a number.
        EXPECT_EQ(countNumbers(s.chinese), countNumbers(s.english)) << s.chinese;
    }
}

// A number in the shown text stands where the table has its marker and is carried into the
// translation: the 3 of "关卡3 已完成" ends up in "Level 3 complete". Whatever matches no entry comes
// back unchanged.
TEST(StringTable, TextsShowInTheChosenLanguageAndNumbersCarryOver) {
    struct Case {
        const char* text;
        int language;
        const char* shown;
    };
    for (const Case c : {
             Case{"下一关", kEnglish, "Next level"}, Case{"下一关", kChinese, "下一关"},
             Case{"下一关", 7, "下一关"},  // an unknown stored language reads as Chinese
             Case{"关卡3 已完成", kEnglish, "Level 3 complete"},
             Case{"关卡12", kEnglish, "Level 12"},
             Case{"关卡 已完成", kEnglish, "关卡 已完成"},  // no number: not that text
             Case{"关卡x", kEnglish, "关卡x"}, Case{"x3", kEnglish, "x3"},
             Case{"没有这句", kEnglish, "没有这句"},  // not in the table: shown as it is
         })
        EXPECT_EQ(shownText(c.text, c.language), c.shown) << c.text << " in " << c.language;
}

// Every text a Text component of the content holds, and every tutorial step's text.
void collectTexts(const json& node, const std::string& file, std::vector<std::string>& out) {
    // Walks the whole document, because texts can sit at any depth. Plain values end the
    // recursion.
    if (node.is_object()) {
        // A Text component without a text field adds nothing.
        if (node.value("type", "") == "Text" && node.contains("fields") &&
            node["fields"].contains("text"))
            out.push_back(node["fields"]["text"].get<std::string>());
        // Tested apart from the component type, since a step is recognised by this key alone. A
        // value that is not a string makes the conversion throw.
        if (node.contains("tutorialString")) out.push_back(node["tutorialString"]);
        for (const auto& [key, value] : node.items()) collectTexts(value, file, out);
    } else if (node.is_array()) {
        for (const auto& value : node) collectTexts(value, file, out);
    }
}

// A missing folder or a malformed file throws and so fails the calling test instead of shortening
// the list. Repeated texts are kept.
std::vector<std::string> contentTexts() {
    std::vector<std::string> texts;
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(GIANTLEGS_TEST_CONTENT_DIR) / folder))
            if (entry.path().extension() == ".json")
                collectTexts(json::parse(std::ifstream(entry.path())), entry.path().string(),
                             texts);
    return texts;
}

// What the code writes into texts (besides numbers).
std::vector<std::string> codeTexts() {
    // This list is kept by hand: a new text written by code is checked only once it is added here.
    // The numbers 4 and 5 are samples that exercise the entries with a number.
    return {GameOverScreen::kOneStarLine,
            GameOverScreen::kTwoStarLine,
            GameOverScreen::kThreeStarLine,
            gl::concat("关卡", 4, " 已完成"),  // the level-complete panel
            gl::concat("关卡", 5),
            "开",
            "关",
            "不限",
            "中文"};  // the settings' values
}

TEST(StringTable, EveryTextTheContentAndTheCodeShowIsInTheTable) {
    std::vector<std::string> texts = contentTexts();
    // Checked before the code's texts are added, as those could hide an empty content list, and
    // the loop below would then prove little.
    ASSERT_GT(texts.size(), 50u) << "the content's texts were not found";
    for (const std::string& t : codeTexts()) texts.push_back(t);
    for (const std::string& text : texts) {
        if (isLanguageFree(text)) continue;
        // shownText hands an unknown text back unchanged, so equality means no entry. This works
        // because the table test above forbids entries whose two languages are equal.
        EXPECT_NE(shownText(text, kEnglish), text) << "no English for \"" << text << "\"";
    }
}

TEST(StringTable, TheShippedFontHasEveryGlyphOfBothLanguages) {
    GameTestEngine game;
    gl::FontLibrary& fonts = game.engine().system<gl::UiSystem>()->fonts();
    // The cue's shapes are drawn as text but are not taken from the table, so they are added by
    // hand.
    std::vector<std::string_view> texts = {NextLegCue::kLeftShape, NextLegCue::kRightShape};
    for (const UiString& s : uiStrings()) {
        texts.push_back(s.chinese);
        texts.push_back(s.english);
    }
    for (std::string_view text : texts)
        EXPECT_TRUE(fonts.missingGlyphs(text).empty()) << "missing glyphs in \"" << text << "\"";
}

}  // namespace
}  // namespace game::test
