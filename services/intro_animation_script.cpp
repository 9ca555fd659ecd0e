#include "services/intro_animation_script.h"

#include "platform/core/engine.h"

namespace game {

void IntroAnimationScript::LoadNextScene() {
    invoke("LoadFirstLevel", kLoadDelay);
}

void IntroAnimationScript::LoadFirstLevel() {
    engine().loadScene(kFirstLevelBuildIndex);
}

}  // namespace game
