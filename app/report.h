#pragma once
// The --report file: what a run did, as JSON, for tests and scripts.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace gl {
class Engine;
}

namespace gl::app {

struct ReportExtras {
    const std::vector<std::string>* logLines = nullptr;
    const std::vector<nlohmann::json>* analytics = nullptr;
    const std::vector<nlohmann::json>* attribution = nullptr;
    nlohmann::json preferences = nlohmann::json::object();
    double realSeconds = 0.0;
    nlohmann::json scenesVisited = nlohmann::json::array();  // SceneLog::toJson
};

// Frame count, times, the active scene, the scenes visited, the extras, and every scene object with
// its path, active flag, world position and the registered fields of its components, and the
// stateHash of the whole scene (state_hash.h).
nlohmann::json makeReport(Engine& engine, const ReportExtras& extras);
// False, with why in `problem`, when the file could not be written whole.
bool writeReport(const std::string& path, const nlohmann::json& report, std::string& problem);

}  // namespace gl::app
