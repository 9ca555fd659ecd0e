/*
 * Turns the engine's present state into one JSON object and writes it to disk. makeReport walks
 * the scene tree from each root, passes every object to objectJson, then adds the clock, the scene
 * and the caller's extras; writeReport only serialises what it is given. Nothing is kept between
 * calls, so a report shows the moment it was made.
 */
#include "app/report.h"

#include "app/state_hash.h"

#include "platform/content/field_dump.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

#include <fstream>
#include <functional>

namespace gl::app {

namespace {
using json = nlohmann::json;

json objectJson(const SceneObject& o) {
    const Vec3 p = o.transform().position();
    json components = json::array();
    for (const auto& c : o.components()) {
        if (!c->registry()) continue;  // destroyed this frame
        const std::string_view type = c->typeName();
        // A component with an empty type name is still listed, as "?", and not dropped from the
        // object.
        components.push_back({{"type", type.empty() ? std::string("?") : std::string(type)},
                              {"enabled", c->enabled()},
                              {"fields", componentFieldsJson(*c)}});
    }
    return {{"path", objectPath(o)},
            {"active", o.activeInHierarchy()},
            {"position", {p.x, p.y, p.z}},
            {"components", std::move(components)}};
}
}  // namespace

json makeReport(Engine& engine, const ReportExtras& extras) {
    json objects = json::array();
    // The lambda calls itself, so it needs a named std::function type; auto would not compile
    // here. Each object is added before its children, which puts the list in depth-first order.
    std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
        objects.push_back(objectJson(o));
        for (const SceneObject* c : o.children()) walk(*c);
    };
    for (const SceneObject* root : engine.scene().roots()) walk(*root);
    // A null pointer in extras becomes an empty array, so readers find the same keys in every
    // report.
    json report = {
        {"frames", engine.time().frameCount()},
        {"gameTime", engine.time().time()},
        {"realTime", extras.realSeconds},
        {"scene", {{"name", engine.activeSceneName()}, {"buildIndex", engine.activeSceneIndex()}}},
        {"scenesVisited", extras.scenesVisited},
        {"log", extras.logLines ? json(*extras.logLines) : json::array()},
        {"analytics", extras.analytics ? json(*extras.analytics) : json::array()},
        {"attribution", extras.attribution ? json(*extras.attribution) : json::array()},
        {"preferences", extras.preferences},
        {"objects", std::move(objects)},
        {"stateHash", stateHashText(engine)}};
    return report;
}

bool writeReport(const std::string& path, const json& report) {
    // Opening truncates the file, so an earlier report at this path is lost even if the write then
    // fails.
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        logLine(concat("Report ", path, " cannot be written"));
        return false;
    }
    // Text that is not valid UTF-8 (a damaged content string) is replaced, never fatal.
    out << report.dump(2, ' ', false, json::error_handler_t::replace) << '\n';
    return bool(out);
}

}  // namespace gl::app
