#pragma once
// A sprite (or a flat colour without one) drawn over its rectangle, optionally keeping the
// sprite's aspect, optionally filled: only the part given by the fill amount is drawn.
#include "platform/ui/graphic.h"
#include "platform/ui/image_fill.h"
#include "platform/ui/sprite.h"

#include <memory>

namespace gl {

enum class ImageType { Simple, Filled };

class Image : public Graphic {
public:
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    // Fits the sprite's aspect inside the rectangle, placed by the rectangle's pivot.
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }

    ImageType type() const { return type_; }
    void setType(ImageType type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod method) { fillMethod_ = method; }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool on) { fillClockwise_ = on; }
    // 0..1 (clamped); NaN is refused (logged) and the amount kept.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

    void emit(UiSystem& ui, const RectLayout& layout) override;

private:
    std::shared_ptr<const Sprite> sprite_;
    bool preserveAspect_ = false;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    FillOrigin fillOrigin_ = FillOrigin::Bottom;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
};

}  // namespace gl
