#include "platform/ui/register_ui_types.h"

#include "platform/core/component_types.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/landscape_anchor.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace gl {

void registerUiTypes() {
    auto& types = ComponentTypes::instance();
    types.define<Canvas>("Canvas")
        .property<Vec2>("referenceResolution", &Canvas::referenceResolution,
                        &Canvas::setReferenceResolution)
        .property<float>("matchWidthOrHeight", &Canvas::matchWidthOrHeight,
                         &Canvas::setMatchWidthOrHeight)
        .property<float>("landscapeMatch", &Canvas::landscapeMatch, &Canvas::setLandscapeMatch)
        .property<int>("sortOrder", &Canvas::sortOrder, &Canvas::setSortOrder);
    types.define<RectTransform>("RectTransform")
        .property<Vec2>("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin)
        .property<Vec2>("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax)
        .property<Vec2>("pivot", &RectTransform::pivot, &RectTransform::setPivot)
        .property<Vec2>("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta)
        .property<Vec2>("anchoredPosition", &RectTransform::anchoredPosition,
                        &RectTransform::setAnchoredPosition);
    types.define<Text>("Text")
        .property<std::string>("text", &Text::text, &Text::setText)
        .property<float>("fontSize", &Text::fontSize, &Text::setFontSize)
        .property<Color>("color", &Text::color, &Text::setColor)
        .property<bool>("raycastTarget", &Text::raycastTarget, &Text::setRaycastTarget)
        .operation("SetText", &Text::setText);
    types.define<Image>("Image")
        .property<Color>("color", &Image::color, &Image::setColor)
        .property<bool>("raycastTarget", &Image::raycastTarget, &Image::setRaycastTarget)
        .property<bool>("preserveAspect", &Image::preserveAspect, &Image::setPreserveAspect)
        .property<ImageType>("type", &Image::type, &Image::setType,
                             {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}})
        .property<FillMethod>("fillMethod", &Image::fillMethod, &Image::setFillMethod,
                              {{"Horizontal", FillMethod::Horizontal},
                               {"Vertical", FillMethod::Vertical},
                               {"Radial360", FillMethod::Radial360}})
        .property<float>("fillAmount", &Image::fillAmount, &Image::setFillAmount);
    types.define<Button>("Button").property<bool>("interactable", &Button::interactable,
                                                  &Button::setInteractable);
    types.define<LandscapeAnchor>("LandscapeAnchor")
        .field("landscapeAnchor", &LandscapeAnchor::landscapeAnchor)
        .field("landscapePosition", &LandscapeAnchor::landscapePosition);
}

}  // namespace gl
