#pragma once
// A scene of the build that cannot be loaded (a damaged or half-written file) is not played as
// an empty screen. The run goes back to a scene that works: the splash, or level 1 when the
// splash is the broken one; a line on screen and in the terminal says which scene failed, the
// saved level no longer points at it, and the run ends with a failing exit code. A scene that
// fails a second time in one run ends the run instead of going round in circles.
#include "platform/core/engine_system.h"

#include <set>
#include <string>

namespace gl {
class Engine;
class ContentLibrary;
}  // namespace gl

namespace gl::app {

class SceneFallback final : public EngineSystem {
public:
    static constexpr int kSplashBuildIndex = 0;
    static constexpr int kFirstLevelBuildIndex = 1;
    // The line shown over the scene the run went back to.
    static constexpr const char* kNotice = "关卡无法载入";

    SceneFallback(Engine& engine, ContentLibrary& content);

    void sceneLoaded() override;
    // A scene failed to load during the run.
    bool anyFailed() const { return !broken_.empty(); }

private:
    void showNotice();

    Engine& engine_;
    ContentLibrary& content_;
    int refusalsSeen_ = 0;
    std::set<int> broken_;  // build indices
    bool noticePending_ = false;
};

}  // namespace gl::app
