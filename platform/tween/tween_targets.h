#pragma once
// What a colour, alpha or anchored-position tween drives. Components that have a colour (images,
// texts, materials) or an interface rectangle implement these; a tween finds the first component
// of its object that does.
#include "platform/core/math.h"

namespace gl {

class TweenColorTarget {
public:
    virtual ~TweenColorTarget() = default;
    virtual Color tweenColor() const = 0;
    virtual void setTweenColor(const Color& color) = 0;
};

class TweenAnchoredTarget {
public:
    virtual ~TweenAnchoredTarget() = default;
    virtual Vec2 tweenAnchoredPosition() const = 0;
    virtual void setTweenAnchoredPosition(const Vec2& position) = 0;
};

}  // namespace gl
