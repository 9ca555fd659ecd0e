/*
 * Turns an image into overlay quads. emit first shrinks the rectangle if the sprite's aspect is to
 * be kept, then pushes one quad for a simple image or one per piece from fillPieces for a filled
 * one, so the fill is measured on the shrunken area.
 */
#include "platform/ui/image.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

#include <algorithm>

namespace gl {

void Image::setFillAmount(float amount) {
    if (!isFinite(amount)) {
        logLine(concat("ui: image '", sceneObject().name(), "': fill amount is not a number"));
        return;
    }
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::emit(UiSystem& ui, const RectLayout& layout) {
    RectLayout area = layout;
    // The size checks keep the divisions below away from zero.
    if (preserveAspect_ && sprite_ && area.rectSize.x > 0.0f && area.rectSize.y > 0.0f) {
        const float want = sprite_->aspect();
        const Vec2 size = area.rectSize;
        const RectTransform* rt = rectTransform();
        const Vec2 pivot = rt ? rt->pivot() : Vec2(0.5f);
        // Rectangle wider than the sprite: height stays and width shrinks. A square sprite in
        // 200x100 becomes 100 wide, and pivot 0.5 moves it right by 50.
        if (size.x / size.y > want) {
            const float width = size.y * want;
            area.rectMin.x += (size.x - width) * pivot.x;
            area.rectSize.x = width;
        } else {
            const float height = size.x / want;
            area.rectMin.y += (size.y - height) * pivot.y;
            area.rectSize.y = height;
        }
    }

    OverlayQuad quad;
    quad.color = drawColor();
    quad.image = sprite_ ? ui.spriteImage(sprite_) : 0;
    if (type_ == ImageType::Simple) {
        const auto corners = area.screenCorners();
        std::copy(corners.begin(), corners.end(), quad.corners);
        ui.overlay().push(quad);
        return;
    }
    // A fill amount of 0 yields no pieces, so nothing is drawn.
    for (const FillPiece& piece :
         fillPieces(fillMethod_, fillOrigin_, fillClockwise_, fillAmount_)) {
        for (size_t i = 0; i < 4; ++i) {
            quad.corners[i] = area.screenPointAt(piece[i]);
            quad.uv[i] = Vec2(piece[i].x, 1.0f - piece[i].y);  // uv rows run top down
        }
        ui.overlay().push(quad);
    }
}

}  // namespace gl
