/*
 * Opens one font file on first use and turns text into RGBA images with SDL_ttf. Rendering and
 * glyph checks both go through font(), which starts the library, opens the file and switches the
 * size of the single shared handle. A failed start or open is remembered, so later calls return at
 * once without logging again.
 */
#include "platform/ui/font_library.h"

#include "platform/core/log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstring>

namespace gl {

namespace {

// Fonts are opened at this size to find out whether the file is usable at all.
constexpr int kProbeSize = 16;
constexpr int kMaxPixelSize = 1024;

TTF_Font* asFont(void* f) {
    return static_cast<TTF_Font*>(f);
}

}  // namespace

// Takes the payload bits of the lead byte, then shifts in six bits from each continuation byte. E2
// 82 AC starts as 2, becomes 0x82, then 0x20AC, the euro sign.
std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char lead = s[i];
        size_t extra = 0;
        char32_t cp = lead;
        if (lead >= 0x80) {
            if ((lead >> 5) == 0x6)
                extra = 1, cp = lead & 0x1F;
            else if ((lead >> 4) == 0xE)
                extra = 2, cp = lead & 0x0F;
            else if ((lead >> 3) == 0x1E)
                extra = 3, cp = lead & 0x07;
            else
                extra = 4;  // not a lead byte
        }
        // An `extra` of 4 marks a stray continuation byte or an impossible lead, so no following
        // bytes are read.
        bool ok = extra < 4;
        for (size_t k = 1; ok && k <= extra; ++k) {
            // The bound is checked before the byte is read, so a sequence cut off by the end of
            // the text counts as malformed.
            ok = i + k < n && (s[i + k] & 0xC0) == 0x80;
            if (ok) cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips one byte only, so valid text after a broken sequence survives: E2 82 41 gives
            // U+FFFD twice, then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

FontLibrary::FontLibrary(std::string path, int face) : path_(std::move(path)), face_(face) {}

FontLibrary::~FontLibrary() {
    // The font must be closed before TTF_Quit, which shuts down the library it belongs to.
    if (font_) TTF_CloseFont(asFont(font_));
    if (ttfReady_) TTF_Quit();
}

bool FontLibrary::available() {
    return font(kProbeSize) != nullptr;
}

// The returned handle is owned here and shared by all sizes: a later call with another size
// changes it in place, so ask for the size again before each use.
void* FontLibrary::font(int pixelSize) {
    if (failed_) return nullptr;
    if (font_) {
        if (pixelSize == fontSize_) return font_;
        if (TTF_SetFontSize(asFont(font_), pixelSize) != 0) {
            logLine(concat("ui: font '", path_, "' cannot be set to ", pixelSize, " pixels (",
                           TTF_GetError(), ")"));
            // Does not set failed_: the file is open and another size may still work. fontSize_
            // keeps its old value.
            return nullptr;
        }
        fontSize_ = pixelSize;
        return font_;
    }
    if (!ttfReady_) {
        if (TTF_Init() != 0) {
            logLine(concat("ui: the TrueType library failed to start (", TTF_GetError(),
                           "); texts draw as nothing"));
            failed_ = true;
            return nullptr;
        }
        // Set apart from font_ so that the destructor still calls TTF_Quit when the file could not
        // be opened.
        ttfReady_ = true;
    }
    TTF_Font* f = TTF_OpenFontIndex(path_.c_str(), pixelSize, face_);
    if (!f) {
        logLine(concat("ui: font '", path_, "' face ", face_, " cannot be opened (", TTF_GetError(),
                       "); texts draw as nothing"));
        failed_ = true;
        return nullptr;
    }
    font_ = f;
    fontSize_ = pixelSize;
    return f;
}

std::optional<OverlayImage> FontLibrary::render(std::string_view utf8, int pixelSize,
                                                TextAlignH align) {
    // Checked before font() so that a bad size never reaches the shared handle.
    if (utf8.empty() || pixelSize < 1 || pixelSize > kMaxPixelSize) return std::nullopt;
    // The library reads a C string: text after an embedded zero byte would be cut silently.
    const std::string text(utf8.substr(0, utf8.find('\0')));
    if (text.empty()) return std::nullopt;
    TTF_Font* f = asFont(font(pixelSize));
    if (!f) return std::nullopt;
    TTF_SetFontWrappedAlign(f, align == TextAlignH::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == TextAlignH::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_CENTER);
    const SDL_Color white{255, 255, 255, 255};
    // Wrap length 0: lines break at '\n' only.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, 0);
    if (!rendered) {
        logLine(concat("ui: text could not be rasterised (", TTF_GetError(), ")"));
        return std::nullopt;
    }
    // The blended surface is ARGB; this converts it to bytes in R, G, B, A order on either
    // endianness.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) {
        logLine(concat("ui: text pixels could not be converted (", SDL_GetError(), ")"));
        return std::nullopt;
    }
    OverlayImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(size_t(rgba->w) * size_t(rgba->h) * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may exceed width * 4, while the image is tightly
    // packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.rgba.data() + size_t(y) * size_t(rgba->w) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

std::vector<char32_t> FontLibrary::missingGlyphs(std::string_view utf8) {
    std::vector<char32_t> missing;
    // Whether a glyph exists does not depend on the size, so the probe size will do. Without a
    // font, each code point except line breaks is reported missing.
    TTF_Font* f = asFont(font(kProbeSize));
    for (char32_t cp : decodeUtf8(utf8)) {
        if (cp == U'\n') continue;
        if (!f || !TTF_GlyphIsProvided32(f, Uint32(cp))) missing.push_back(cp);
    }
    return missing;
}

bool FontLibrary::providesAll(std::string_view utf8) {
    return missingGlyphs(utf8).empty();
}

}  // namespace gl
