/*
 * Turns the string into an overlay image and draws it as one quad per emit. The setters only mark
 * the raster as stale; emit rebuilds it when that mark, the pixel size or the interface's text
 * version calls for it. An image id of 0 means there is nothing to draw, and any other id is this
 * object's to remove.
 */
#include "platform/ui/text.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

namespace gl {

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}

void Text::setFontSize(float size) {
    if (!isFinite(size) || size <= 0.0f) {
        logLine(concat("ui: text '", sceneObject().name(), "': font size ", size, " refused"));
        return;
    }
    if (size == fontSize_) return;
    fontSize_ = size;
    dirty_ = true;
}

void Text::setAlignment(TextAlignH h, TextAlignV v) {
    if (h != alignH_) dirty_ = true;  // line alignment is baked into the pixels
    alignH_ = h;
    alignV_ = v;
}

void Text::rasterise(UiSystem& ui, int pixelSize) {
    // Recorded before rendering, so a text that yields no pixels is not tried again on every emit.
    dirty_ = false;
    rasterPixelSize_ = pixelSize;
    rasterTextVersion_ = ui.textVersion();
    std::optional<OverlayImage> pixels = ui.fonts().render(ui.shownText(text_), pixelSize, alignH_);
    if (!pixels) {
        if (imageId_ != 0) ui.overlay().removeImage(imageId_);
        imageId_ = 0;
        rasterPixels_ = Vec2(0.0f);
        return;
    }
    rasterPixels_ = Vec2(float(pixels->width), float(pixels->height));
    // Replacing keeps the id; an id the overlay no longer knows gets a new image.
    if (imageId_ != 0 && ui.overlay().image(imageId_))
        ui.overlay().replaceImage(imageId_, std::move(*pixels));
    else
        imageId_ = ui.overlay().addImage(std::move(*pixels));
}

void Text::emit(UiSystem& ui, const RectLayout& layout) {
    const float scale = std::max(layout.canvasScale, 1e-3f);
    // Font size 40 at canvas scale 1.5 is rasterised at 60 pixels, and the 40 / 60 factor below
    // brings it back to canvas units. Above 1024 pixels the raster is stretched instead.
    const int pixelSize = int(std::lround(std::clamp(fontSize_ * scale, 1.0f, 1024.0f)));
    if (dirty_ || pixelSize != rasterPixelSize_ || rasterTextVersion_ != ui.textVersion())
        rasterise(ui, pixelSize);
    if (imageId_ == 0) {
        drawnSize_ = Vec2(0.0f);
        return;
    }
    // Pixels of the raster back to canvas units, so the text keeps its size on any screen.
    const Vec2 size = rasterPixels_ * (fontSize_ / float(pixelSize));
    drawnSize_ = size;
    // Negative when the text is larger than its rectangle: centred text then overflows both sides
    // equally, left-aligned text only to the right.
    const Vec2 free = layout.rectSize - size;
    const float fx = alignH_ == TextAlignH::Left    ? 0.0f
                     : alignH_ == TextAlignH::Right ? 1.0f
                                                    : 0.5f;
    const float fy = alignV_ == TextAlignV::Bottom ? 0.0f
                     : alignV_ == TextAlignV::Top  ? 1.0f
                                                   : 0.5f;
    const Vec2 min = layout.rectMin + free * Vec2(fx, fy);

    OverlayQuad quad;
    quad.corners[0] = layout.toScreen2(min);
    quad.corners[1] = layout.toScreen2(min + Vec2(size.x, 0));
    quad.corners[2] = layout.toScreen2(min + size);
    quad.corners[3] = layout.toScreen2(min + Vec2(0, size.y));
    quad.color = drawColor();
    quad.image = imageId_;
    ui.overlay().push(quad);
}

void Text::onDestroy() {
    if (imageId_ == 0) return;
    // The image lives in the overlay, so it has to be removed explicitly when the component goes.
    if (UiSystem* ui = engine().system<UiSystem>()) ui->overlay().removeImage(imageId_);
    imageId_ = 0;
}

}  // namespace gl
