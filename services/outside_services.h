#pragma once
// The services outside the scene that the program hands to the game: saved preferences, the
// two SDKs, haptics, the share bridge, screen capture and the activity indicator. They live as
// long as the program (across scene loads); components reach them through the engine with
// outsideServices(component). Any of them may be missing (tests set only what they use).
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/engine_system.h"

namespace gl {
class ActivityIndicator;
class AnalyticsSdk;
class AttributionSdk;
class DataFolder;
class Haptics;
class PreferenceStore;
class ScreenCapture;
class ShareBridge;
}  // namespace gl

namespace game {

class OutsideServices final : public gl::EngineSystem {
public:
    gl::PreferenceStore* preferences = nullptr;
    gl::AnalyticsSdk* analytics = nullptr;
    gl::AttributionSdk* attribution = nullptr;
    gl::Haptics* haptics = nullptr;
    gl::ShareBridge* share = nullptr;
    gl::ScreenCapture* capture = nullptr;
    gl::ActivityIndicator* activity = nullptr;
    gl::DataFolder* dataFolder = nullptr;
};

// Null when the program added none.
inline OutsideServices* outsideServices(const gl::Engine& engine) {
    return engine.system<OutsideServices>();
}
inline OutsideServices* outsideServices(const gl::Component& c) {
    return outsideServices(c.engine());
}

}  // namespace game
