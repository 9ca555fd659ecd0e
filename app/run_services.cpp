/*
 * Builds the services of a run round one data folder and lends them to the game. Whether the
 * folder could be claimed decides if preferences are saved and if the two record files get a path.
 * connect() then hands out plain addresses of the members, so this object must outlast their use
 * by the engine and the game.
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

// Claimed before the preference store opens its file in it: a copy that does not hold the
// folder reads what was saved and keeps nothing there, its records kept in memory only.
PreferenceStore claimAndOpenPreferences(DataFolder& folder) {
    folder.claim();
    return PreferenceStore(folder.file("prefs.json"), folder.keepsProgress()
                                                          ? PreferenceStore::Saving::On
                                                          : PreferenceStore::Saving::Off);
}

std::filesystem::path recordFile(DataFolder& folder, const char* name) {
    return folder.keepsProgress() ? folder.file(name) : std::filesystem::path();
}

}  // namespace

// Members are initialised in the header's order, whatever this list says: folder must stay
// declared before preferences, whose opening claims it, and both before the records, which ask
// keepsProgress().
RunServices::RunServices(const Options& o)
    : folder(o.dataDir.empty() ? DataFolder() : DataFolder(o.dataDir)),
      preferences(claimAndOpenPreferences(folder)),
      analytics(recordFile(folder, "analytics.jsonl")),
      attribution(recordFile(folder, "attribution.jsonl")),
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
    // The lambda copies the render pointer, so it doesn't need `systems` after connect() returns.
    capture.setPixelSource([render = systems.render](std::vector<uint8_t>& rgba, int& w, int& h) {
        return render->readPixels(rgba, w, h);
    });
    // Unlike the services above, this one belongs to the engine.
    services.capture = &capture;
}

}  // namespace gl::app
