/*
 * Builds the JSON account of a run from the engine's present state and writes it to a path.
 * makeReport walks the scene depth first from its roots, has objectJson describe each object, and
 * joins the result with the caller's extras. writeReport knows nothing of the engine: it turns a
 * JSON value into text and reports failure through its return value and a message.
 */
#include "app/report.h"

#include "app/state_hash.h"

#include "platform/content/field_dump.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <functional>

namespace gl::app {

namespace {
using json = nlohmann::json;

json objectJson(const SceneObject& o) {
    const Vec3 p = o.transform().position();
    json components = json::array();
    for (const auto& c : o.components()) {
        if (!c->registry()) continue;  // destroyed this frame
        // A component with an empty type name is still listed, under "?".
        const std::string_view type = c->typeName();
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
    // A std::function, so that the lambda can call itself by name; a parent is pushed before its
    // children.
    std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
        objects.push_back(objectJson(o));
        for (const SceneObject* c : o.children()) walk(*c);
    };
    for (const SceneObject* root : engine.scene().roots()) walk(*root);
    // A null log, analytics or attribution pointer gives an empty array, so a reader finds the
    // same keys in each report.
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

bool writeReport(const std::string& path, const json& report, std::string& problem) {
    // Text that is not valid UTF-8 (a damaged content string) is replaced, never fatal.
    const std::string text = report.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    // Written in place, not through a temporary file: the path may be a pipe or /dev/stdout.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = std::strerror(errno);
        return false;
    }
    // One write may take only part of the text: if 4096 of 10000 bytes go out, rest keeps the
    // other 5904 for the next round.
    std::string_view rest = text;
    while (!rest.empty()) {
        const ssize_t n = ::write(fd, rest.data(), rest.size());
        // Interrupted by a signal before anything was written, so the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as failure too, or the loop could spin forever; it sets no errno, hence the
        // fixed message. The message is taken before close, which may change errno.
        if (n <= 0) {
            problem = n < 0 ? std::strerror(errno) : "nothing more could be written";
            ::close(fd);
            return false;
        }
        rest.remove_prefix(size_t(n));
    }
    // Some file systems report a failed write only at close, so its result decides success as
    // well.
    if (::close(fd) != 0) {
        problem = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace gl::app
