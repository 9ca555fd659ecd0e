#pragma once
// The outside services of one run, kept in the data folder the command line names (--data-dir,
// else the player's): saved preferences, the analytics and attribution records, haptics, the
// share bridge and the activity indicator. They outlive the engine that uses them.
#include "app/options.h"
#include "platform/services/activity_indicator.h"
#include "platform/services/analytics.h"
#include "platform/services/attribution.h"
#include "platform/services/data_folder.h"
#include "platform/services/desktop_share_bridge.h"
#include "platform/services/haptics.h"
#include "platform/services/preference_store.h"

namespace gl {
class Engine;
}

namespace gl::app {

struct GameSystems;

class RunServices {
public:
    explicit RunServices(const Options& options);
    RunServices(const RunServices&) = delete;
    RunServices& operator=(const RunServices&) = delete;

    // Hands the services to the game, saves changed preferences at the end of every frame and
    // lets the game capture the screen from the renderer.
    void connect(Engine& engine, const GameSystems& systems);

    DataFolder folder;
    PreferenceStore preferences;
    LocalAnalytics analytics;
    LocalAttribution attribution;
    Haptics haptics;
    DesktopShareBridge share;
    ActivityIndicator activity;
};

}  // namespace gl::app
