#pragma once
// A line (or lines, split at '\n') of UTF-8 text in the interface font, placed inside its
// rectangle by a horizontal and a vertical alignment. Text that does not fit overflows the
// rectangle. The glyphs are rasterised white at the canvas's pixel scale, once per change of
// text, size or scale; the colour tints the quad, so colour changes cost nothing.
#include "platform/render/overlay.h"
#include "platform/ui/font_library.h"
#include "platform/ui/graphic.h"

#include <cstdint>
#include <string>

namespace gl {

enum class TextAlignV { Top, Middle, Bottom };

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text);
    // Canvas units (> 0); refused (logged) otherwise.
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    TextAlignH alignH() const { return alignH_; }
    TextAlignV alignV() const { return alignV_; }
    void setAlignment(TextAlignH h, TextAlignV v);

    // The rasterised text of the last draw: its overlay image (0 before one) and its size in
    // canvas units.
    OverlayImageId imageId() const { return imageId_; }
    Vec2 drawnSize() const { return drawnSize_; }

    void emit(UiSystem& ui, const RectLayout& layout) override;
    void onDestroy() override;

private:
    void rasterise(UiSystem& ui, int pixelSize);

    std::string text_;
    float fontSize_ = 36.0f;
    TextAlignH alignH_ = TextAlignH::Center;
    TextAlignV alignV_ = TextAlignV::Middle;
    OverlayImageId imageId_ = 0;
    bool dirty_ = true;
    int rasterPixelSize_ = 0;
    uint64_t rasterTextVersion_ = 0;  // the interface's text version the raster was shown at
    Vec2 rasterPixels_{0.0f};
    Vec2 drawnSize_{0.0f};
};

}  // namespace gl
