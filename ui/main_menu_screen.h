#pragma once
// The main menu's screen: holds its currency text for content; it has no behaviour of its own.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace gl {
class Text;
}  // namespace gl

namespace game {

class MainMenuScreen : public gl::Component {
public:
    gl::Ref<gl::Text> currencyText;
};

}  // namespace game
