#pragma once
// The end screen of the bonus level: shows the coin bank, offers three more keys while chests
// remain, and leads back to the regular level after the one the bonus level was entered from.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace gl {
class SceneObject;
class Text;
}  // namespace gl

namespace game {

class BonusLevelGameOverScreen : public gl::Component {
public:
    gl::Ref<gl::Text> NumberOfCoinsCollected;  // the whole coin bank
    gl::Ref<gl::SceneObject> RV_Button;        // shown while chests remain

    void OnNextLevel();
    void OnWatchRV();

protected:
    void onEnable() override;
    void onDisable() override;  // play goes on while the screen is away
};

}  // namespace game
