#include "services/intro_animation_script.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "services/preference_manager.h"

#include <string>

namespace game {

void IntroAnimationScript::onCreate() {
    PreferenceManager::attach(engine());
}

void IntroAnimationScript::LoadNextScene() {
    invoke("LoadFirstLevel", kLoadDelay);
}

void IntroAnimationScript::LoadFirstLevel() {
    engine().loadScene(continueBuildIndex());
}

int IntroAnimationScript::continueBuildIndex() const {
    const int saved = PreferenceManager::CurrentLevelState();
    if (saved == 0 || saved == kFirstLevelBuildIndex) return kFirstLevelBuildIndex;
    // The saved number may come from another build's scene list, or be edited by hand: only a
    // regular level at its own build index is continued.
    const auto& scenes = engine().buildList();
    const std::string prefix = "Level_" + std::to_string(saved) + "_";
    if (saved > 0 && saved < int(scenes.size()) && scenes[size_t(saved)].name.starts_with(prefix))
        return saved;
    gl::logLine(gl::concat("IntroAnimationScript: the saved level ", saved,
                           " is not a level of this build; starting at level 1"));
    return kFirstLevelBuildIndex;
}

}  // namespace game
