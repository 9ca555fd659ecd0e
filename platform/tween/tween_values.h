#pragma once
// Reading a tween's start value and writing its value, per kind of tween. Internal to the tween
// library.
#include "platform/tween/tween_slot.h"

namespace gl {

// Reads the start value from the object (position, colour...) when the tween starts. False
// when what it animates is gone (object or target component destroyed).
bool readStartValue(TweenSlot& slot);

// Writes the value at eased progress `eased` (exactly the end value at 1, the start at 0) to
// the object; value tweens only compute it into `value`. False when what it animates is gone.
bool writeValue(TweenSlot& slot, float eased, Vec4& value);

}  // namespace gl
