#pragma once
// The developer's panel that a DebugEnabler's triple click opens: the build's scenes, buttons
// that load a level, the bonus level or any scene by name, switches for the debug view
// (colliders, navigation mesh, frame time) and gifts of keys and coins through the same saved
// values play uses. It sits on an always-active object; the panel itself is a child that Open
// shows and Close hides, and the frame time text is a second child shown while it is on.
// Game time stands still while the panel is open, so the splash does not move on and the
// humans do not stab the legs while a developer reads it; closing it (or leaving the scene from
// it) gives back the time scale it found.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

#include <cstdint>
#include <optional>
#include <string>

namespace gl {
class Image;
class Text;
}  // namespace gl

namespace game {

class DebugView;

class DebugPanel : public gl::Component {
public:
    // A switch's button while it is on and off.
    static constexpr gl::Color kOnColor{0.3f, 0.8f, 0.35f, 1.0f};
    static constexpr gl::Color kOffColor{0.35f, 0.35f, 0.4f, 1.0f};

    gl::Ref<gl::SceneObject> panel;   // the window Open shows
    gl::Ref<gl::Text> frameTimeText;  // shows the frame time while it is switched on
    // The switches' buttons, tinted on or off; any may be left out.
    gl::Ref<gl::Image> collidersSwitch;
    gl::Ref<gl::Image> navMeshSwitch;
    gl::Ref<gl::Image> frameTimeSwitch;
    int32_t coinsToGive = 1000;  // coins per press of the coin gift, 1..1000000

    void Open();
    void Close();
    // Build index 1..5 (the regular levels); anything else is refused with a log line.
    void LoadLevel(int buildIndex);
    // Any scene of the build list; an unknown name is logged and nothing else happens.
    void LoadSceneByName(const std::string& sceneName);
    void ToggleColliders();
    void ToggleNavMesh();
    void ToggleFrameTime();
    void GiveThreeKeys();
    void GiveCoins();

protected:
    void start() override;
    void update() override;
    void onDisable() override;

private:
    DebugView* view();
    void showSwitches();

    void resumeTime();

    std::optional<float> pausedFrom_;  // the time scale Open found, while the panel holds it
    bool missingViewLogged_ = false;
};

}  // namespace game
