/*
 * Notices a scene that failed to load by comparing the content library's count of refused scenes
 * with the count last seen, then steers the run to another scene or ends it. A detour spans two
 * loads: the first sceneLoaded() sees the count change and asks for the other scene, the next
 * finds it steady and puts up the notice.
 */
#include "app/scene_fallback.h"

#include "platform/content/content_library.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/preference_manager.h"

#include <cstdio>

namespace gl::app {

// Starts from the current count, so scenes refused earlier are not taken for new failures.
SceneFallback::SceneFallback(Engine& engine, ContentLibrary& content)
    : engine_(engine), content_(content), refusalsSeen_(content.refusedScenes()) {}

void SceneFallback::sceneLoaded() {
    if (content_.refusedScenes() == refusalsSeen_) {
        if (noticePending_) showNotice();
        return;
    }
    refusalsSeen_ = content_.refusedScenes();
    const int index = engine_.activeSceneIndex();
    const std::string name = engine_.activeSceneName();
    // insert() reports false in `second` for an index already in the set, which marks a repeat
    // failure.
    const bool again = !broken_.insert(index).second;
    // The next launch must not start at the broken scene either.
    if (game::PreferenceManager::CurrentLevelState() == index)
        game::PreferenceManager::deleteKey(game::PreferenceManager::Const_CurrentLevel);
    // -1 stands for nowhere to go. If scene 3 fails, back is 0; if 0 then fails too, back is 1; if
    // 1 fails as well, it stays -1 and the run quits.
    int back = -1;
    if (!again) {
        if (!broken_.count(kSplashBuildIndex))
            back = kSplashBuildIndex;
        else if (!broken_.count(kFirstLevelBuildIndex))
            back = kFirstLevelBuildIndex;
    }
    if (back < 0 || !engine_.loadScene(back)) {
        std::fprintf(stderr,
                     "giantlegs: scene %d \"%s\" cannot be loaded; no scene to go back to\n", index,
                     name.c_str());
        engine_.requestQuit();
        return;
    }
    std::fprintf(stderr, "giantlegs: scene %d \"%s\" cannot be loaded; going back to scene %d\n",
                 index, name.c_str(), back);
    // The notice has to wait: showNotice() creates its objects in the engine's current scene.
    noticePending_ = true;
}

void SceneFallback::showNotice() {
    noticePending_ = false;
    SceneObject& root = engine_.scene().createObject("SceneProblem");
    auto& canvas = root.addComponent<Canvas>();
    canvas.setReferenceResolution(Vec2(1080.0f, 1920.0f));
    canvas.setSortOrder(1000);  // over the scene's own interface
    SceneObject& line = engine_.scene().createObject("Notice", &root);
    auto& rect = line.addComponent<RectTransform>();
    rect.setAnchors(Vec2(0.0f, 0.85f), Vec2(1.0f, 0.95f));
    rect.setSizeDelta(Vec2(0.0f));
    auto& text = line.addComponent<Text>();
    text.setText(kNotice);
    text.setFontSize(48.0f);
    text.setAlignment(TextAlignH::Center, TextAlignV::Middle);
}

}  // namespace gl::app
