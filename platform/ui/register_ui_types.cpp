/*
 * Fills the shared ComponentTypes instance with the interface components, so that each can be
 * reached by a string name. A define call opens the description of one type, and the calls chained
 * to it add to that type until the semicolon. A property joins a name to a getter and a setter, a
 * field joins it to a data member, and a range bounds the entry just before it. The strings are
 * separate from the C++ identifiers: renaming a method leaves them alone, while changing a string
 * breaks whatever refers to it.
 */
#include "platform/ui/register_ui_types.h"

#include "platform/core/component_types.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/landscape_anchor.h"
#include "platform/ui/pointer_trigger.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace gl {

// Its whole effect is on the ComponentTypes instance, so it has to run before anything looks these
// types up by name.
void registerUiTypes() {
    auto& types = ComponentTypes::instance();
    types.define<Canvas>("Canvas")
        .property<Vec2>("referenceResolution", &Canvas::referenceResolution,
                        &Canvas::setReferenceResolution)
        .range(1, 16384)  // pixels
        .property<float>("matchWidthOrHeight", &Canvas::matchWidthOrHeight,
                         &Canvas::setMatchWidthOrHeight)
        .range(0, 1)  // 0 width, 1 height
        .property<float>("landscapeMatch", &Canvas::landscapeMatch, &Canvas::setLandscapeMatch)
        .range(0, 1)  // on a wide screen: 0 width, 1 height
        .property<int>("sortOrder", &Canvas::sortOrder, &Canvas::setSortOrder)
        .range(-32768, 32767);
    // The anchors stay within the parent, but the pivot may lie outside its own rectangle: at 2 it
    // sits one full rectangle size past the far edge. Sizes and positions may be negative.
    types.define<RectTransform>("RectTransform")
        .property<Vec2>("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin)
        .range(0, 1)  // fractions of the parent
        .property<Vec2>("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax)
        .range(0, 1)  // fractions of the parent
        .property<Vec2>("pivot", &RectTransform::pivot, &RectTransform::setPivot)
        .range(-10, 10)  // fractions of the rectangle
        .property<Vec2>("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta)
        .range(-1e5, 1e5)  // canvas units
        .property<Vec2>("anchoredPosition", &RectTransform::anchoredPosition,
                        &RectTransform::setAnchoredPosition)
        .range(-1e5, 1e5);  // canvas units
    // Writing "text" and calling "SetText" end in the same setText. The lower bound of 1 keeps
    // font sizes clear of the zero and negative values that setFontSize refuses.
    types.define<Text>("Text")
        .property<std::string>("text", &Text::text, &Text::setText)
        .property<float>("fontSize", &Text::fontSize, &Text::setFontSize)
        .range(1, 1000)  // canvas units
        .property<Color>("color", &Text::color, &Text::setColor)
        .property<bool>("raycastTarget", &Text::raycastTarget, &Text::setRaycastTarget)
        .operation("SetText", &Text::setText);
    // The enum properties carry their own name tables, so a new ImageType or FillMethod value
    // needs a pair here before it can be named.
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
        .property<float>("fillAmount", &Image::fillAmount, &Image::setFillAmount)
        .range(0, 1);  // fraction
    // Made by code (a triple-click switch adds one); its listeners are code, not content.
    types.define<PointerTrigger>("PointerTrigger");
    types.define<Button>("Button").property<bool>("interactable", &Button::interactable,
                                                  &Button::setInteractable);
    // These entries point at data members, so no setter runs when they are written. The range
    // covers landscapePosition only.
    types.define<LandscapeAnchor>("LandscapeAnchor")
        .field("landscapeAnchor", &LandscapeAnchor::landscapeAnchor)
        .field("landscapePosition", &LandscapeAnchor::landscapePosition)
        .range(-10000, 10000);  // canvas pixels
}

}  // namespace gl
