#pragma once
// The platform's busy spinner, shown while a share is being prepared. There is no native
// spinner on the desktop; the state is kept for whoever draws it and for tests.
#include <string_view>

namespace gl {

class ActivityIndicator {
public:
    enum class Style { Small, Large };

    void setStyle(Style style) { style_ = style; }
    Style style() const { return style_; }
    void show();
    void hide();
    bool showing() const { return showing_; }
    // How many times it went from hidden to shown.
    int timesShown() const { return timesShown_; }

private:
    Style style_ = Style::Small;
    bool showing_ = false;
    int timesShown_ = 0;
};

std::string_view toString(ActivityIndicator::Style style);

}  // namespace gl
