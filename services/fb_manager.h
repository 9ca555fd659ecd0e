#pragma once
// The analytics manager: starts the app-events SDK when created and sends the game's events,
// one method each. It lives on the persistent linker object and reaches each scene through the
// registry; senders find it with registeredAnalytics() and skip their event when it is null.
#include "platform/core/component.h"

#include <optional>
#include <string>
#include <string_view>

namespace gl {
class AnalyticsSdk;
}

namespace game {

class FBManager : public gl::Component {
public:
    void onCreate() override;

    void FBLevelReplayEvent(const std::string& levelNumber);
    void FBEnemiesKilledInLevelEvent(const std::string& levelNumber);
    void FBStompPressedEvent();
    void FBLevelCompleteEvent(const std::string& levelNumber);
    void FBBoxesDestroyedEvent(const std::string& boxType);

private:
    gl::AnalyticsSdk* sdk() const;
    void send(std::string_view name, std::optional<float> valueToSum,
              std::string_view parameterName, const std::string& parameterValue);
    bool missingSdkLogged_ = false;
};

}  // namespace game
