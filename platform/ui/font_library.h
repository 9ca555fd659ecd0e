#pragma once
// Text rasterised to RGBA through the TrueType library: one font file, opened once and set to
// each pixel size a text asks for (a face kept open per size grew with every size a window's
// scale ever gave the texts). A font that cannot be opened is logged once; texts then
// rasterise to nothing.
#include "platform/render/overlay.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gl {

enum class TextAlignH { Left, Center, Right };

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class FontLibrary {
public:
    explicit FontLibrary(std::string path = kDefaultFontPath, int face = 0);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    const std::string& path() const { return path_; }
    // Tries to open the font (at a nominal size) if that has not been tried yet.
    bool available();

    // White text with anti-aliased alpha; lines split at '\n' and aligned among themselves.
    // Empty for empty text, a missing font or a size outside 1..1024 pixels.
    std::optional<OverlayImage> render(std::string_view utf8, int pixelSize, TextAlignH align);
    // Every code point of the text (but line breaks) has a glyph in the font.
    bool providesAll(std::string_view utf8);
    // The code points the font has no glyph for.
    std::vector<char32_t> missingGlyphs(std::string_view utf8);

private:
    void* font(int pixelSize);  // TTF_Font* at that size, kept out of this header

    std::string path_;
    int face_;
    bool ttfReady_ = false;
    bool failed_ = false;
    void* font_ = nullptr;
    int fontSize_ = 0;
};

// Code points of UTF-8 text; a malformed byte becomes U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view text);

}  // namespace gl
