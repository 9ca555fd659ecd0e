#pragma once
// Every scene a run loads, in order, for the report's scenesVisited: its name and build index,
// and for a scene that holds a level, how the level went (score, stars, kills, coins the bank
// gained while it was loaded, the game seconds it was played, whether it was won and the keys then
// held). A level's figures are read as the scene goes, or at the report for the scene still loaded.
// It also counts the loads, so a player (the bot) can tell a level reloaded under the same name
// from the one it was in.
#include "platform/core/engine_system.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace gl {
class Engine;
}

namespace gl::app {

struct VisitedScene {
    std::string name;
    int buildIndex = -1;
    double loadedAt = 0.0;  // game seconds
    int coinsAtLoad = 0;    // the saved coin bank when the scene was loaded
    bool hasLevel = false;
    bool bonusLevel = false;
    float score = 0.0f;
    int stars = 0;
    int kills = 0;
    int coinsCollected = 0;
    double seconds = 0.0;  // game seconds spent in the scene
    bool won = false;      // the legs stood at the end point, alive
    int keys = 0;          // keys held as the scene went (or now)
};

class SceneLog final : public EngineSystem {
public:
    explicit SceneLog(Engine& engine) : engine_(engine) {}

    void sceneUnloading() override;
    void sceneLoaded() override;

    // Scene loads so far; grows by one with each load, a reload of the same scene included.
    uint64_t loads() const { return loads_; }
    // The scenes so far, the one still loaded with its figures as they stand now.
    std::vector<VisitedScene> visited();
    nlohmann::json toJson();

private:
    void readLevel(VisitedScene& scene);

    Engine& engine_;
    std::vector<VisitedScene> visited_;
    uint64_t loads_ = 0;
};

}  // namespace gl::app
