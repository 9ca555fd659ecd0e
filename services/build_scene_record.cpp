/*
 * Describes a scene by path, build index and derived name, and compares that index with the
 * engine's active one.
 */
#include "services/build_scene_record.h"

#include "platform/content/scene_list.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

#include <utility>

namespace game {

// Members are initialised in the order the class declares them, so name must stay declared before
// path: it reads scenePath before the move empties it.
BuildSceneRecord::BuildSceneRecord(std::string scenePath, int32_t sceneBuildIndex)
    : name(NameFromPath(scenePath)), buildIndex(sceneBuildIndex), path(std::move(scenePath)) {}

std::string BuildSceneRecord::NameFromPath(const std::string& scenePath) {
    if (auto derived = gl::sceneNameFromPath(scenePath)) return *derived;
    const size_t slash = scenePath.rfind('/');
    // Without a slash the whole path is the file name; "Scenes/Level1" gives "Level1".
    std::string fileName = slash == std::string::npos ? scenePath : scenePath.substr(slash + 1);
    gl::logLine(gl::concat("BuildSceneRecord: the scene path \"", scenePath,
                           "\" has no extension after its last \"/\"; naming it \"", fileName,
                           "\""));
    return fileName;
}

bool BuildSceneRecord::IsLoaded(const gl::Engine& engine) const {
    return engine.activeSceneIndex() == buildIndex;
}

std::string BuildSceneRecord::ToString() const {
    return gl::concat("[", buildIndex, "] \"", name, "\" (", path, ")");
}

}  // namespace game
