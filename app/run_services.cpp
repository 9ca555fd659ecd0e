/*
 * Sets up a run's services in its data folder and lends them to the engine. The constructor makes
 * the folder and opens the stores on files inside it; connect then gives their addresses to the
 * game and adds two engine systems. Those are plain pointers, so this object must stay in place
 * while the engine runs.
 */
#include "app/run_services.h"

#include "app/game_engine.h"
#include "platform/core/engine.h"
#include "platform/render/render_system.h"
#include "platform/services/preference_flush_system.h"
#include "platform/services/screen_capture.h"
#include "services/outside_services.h"

namespace gl::app {

namespace {

// Made before the preference store opens its file in it.
DataFolder existingFolder(const Options& o) {
    DataFolder folder = o.dataDir.empty() ? DataFolder() : DataFolder(o.dataDir);
    folder.ensureExists();
    return folder;
}

}  // namespace

// Members are initialised in the order the class declares them, so folder must stay declared ahead
// of the stores that take their paths from it.
RunServices::RunServices(const Options& o)
    : folder(existingFolder(o)),
      preferences(folder.file("prefs.json")),
      analytics(folder.file("analytics.jsonl")),
      attribution(folder.file("attribution.jsonl")),
      haptics(o.headless ? Haptics::Device::Never : Haptics::Device::Probe) {}

void RunServices::connect(Engine& e, const GameSystems& systems) {
    game::OutsideServices& services = *systems.services;
    services.preferences = &preferences;
    services.analytics = &analytics;
    services.attribution = &attribution;
    services.haptics = &haptics;
    services.share = &share;
    services.activity = &activity;
    services.dataFolder = &folder;
    e.addSystem(std::make_unique<PreferenceFlushSystem>(preferences));
    auto& capture = e.addSystem(std::make_unique<ScreenCapture>(folder));
    // The renderer pointer is copied into the lambda because systems is only a reference for the
    // length of this call.
    capture.setPixelSource([render = systems.render](std::vector<uint8_t>& rgba, int& w, int& h) {
        return render->readPixels(rgba, w, h);
    });
    services.capture = &capture;
}

}  // namespace gl::app
