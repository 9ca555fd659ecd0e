#pragma once
// Every interface text of the game in both of its languages. A text is known by its Chinese
// form, the one the content and the code write, so content stays as it reads and the language
// is chosen only where a text is shown (the interface's text translator, see app wiring).
//
// Adding a text: write it in Chinese where it is shown (content or code), then add one line
// `{"中文", "English"}` to the table in string_table.cpp. A text built around a whole number
// is written with "{}" where the number goes ("关卡{} 已完成"); the number is carried over.
// Texts made only of digits and signs ("0", "+3", "x1") need no line. The content test fails
// for any text the content shows that has no line here.
#include <span>
#include <string>
#include <string_view>

namespace game {

struct UiString {
    std::string_view chinese;
    std::string_view english;
};

std::span<const UiString> uiStrings();

// `text` as shown in `language` (PreferenceManager::kChinese or kEnglish). A text the table
// does not hold is shown as it is.
std::string shownText(std::string_view text, int language);

// Whether a text needs no line of the table: empty, or only digits, spaces and signs.
bool isLanguageFree(std::string_view text);

}  // namespace game
