/*
 * Sets up and starts the attribution SDK, but only when the RecordsState preference is 1 and an
 * SDK is available; otherwise it logs the reason and returns.
 */
#include "services/adjust_initializer.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/services/attribution.h"
#include "services/outside_services.h"
#include "services/preference_manager.h"

namespace game {

void AdjustInitializer::start() {
    InitAdjust(android_app_token);
}

void AdjustInitializer::InitAdjust(const std::string& appToken) {
    // The setting is tested before the SDK is looked up, so with records off no SDK call is made
    // at all.
    if (PreferenceManager::RecordsState() != 1) {
        gl::logLine("AdjustInitializer: records are off in the settings; it is not started");
        return;
    }
    OutsideServices* services = outsideServices(*this);
    gl::AttributionSdk* sdk = services ? services->attribution : nullptr;
    if (!sdk) {
        gl::logLine("AdjustInitializer: no attribution SDK; it is not started");
        return;
    }
    gl::AttributionConfig config =
        sdk->makeConfig(gl::SecretText(appToken), gl::AttributionEnvironment::Production, true);
    // Log level and background sending are written into the config here because start takes it as
    // its last step.
    sdk->setLogLevel(config, gl::AttributionLogLevel::Info);
    sdk->setSendInBackground(config, true);
    // The SDK's own object sits beside this one, under the same parent.
    gl::SceneObject& holder =
        engine().scene().createObject("AttributionSdk", sceneObject().parent());
    sdk->attachComponent(holder);
    sdk->start(config);
}

}  // namespace game
