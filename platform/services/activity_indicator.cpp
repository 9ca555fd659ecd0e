/*
 * Keeps whether the spinner shows and counts its appearances; a second show without a hide between
 * counts once.
 */
#include "platform/services/activity_indicator.h"

namespace gl {

void ActivityIndicator::show() {
    if (!showing_) ++timesShown_;
    showing_ = true;
}

void ActivityIndicator::hide() {
    showing_ = false;
}

std::string_view toString(ActivityIndicator::Style style) {
    return style == ActivityIndicator::Style::Large ? "large" : "small";
}

}  // namespace gl
