#pragma once
// The scene list of the build (content/scenes.json: an ordered list of {"name", "path"}; a
// scene's build index is its position) and the scene catalogue made from it.
#include "platform/content/content_error.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gl {

// One scene of the build, as the catalogue resource holds it.
struct SceneRecord {
    std::string name;  // the text between the path's last "/" and its last "."
    int buildIndex = 0;
    std::string path;  // relative to the content root, "/" between folders
    friend bool operator==(const SceneRecord&, const SceneRecord&) = default;
};

inline constexpr std::string_view kSceneListFile = "scenes.json";
inline constexpr std::string_view kSceneCatalogueResource = "SceneCatalogue";

// The scene name a path gives; nullopt when the path holds no "." after its last "/".
std::optional<std::string> sceneNameFromPath(std::string_view path);

// Reads a scene list; `display` names it in errors. A listed name must match its path's.
std::vector<SceneRecord> readSceneList(const std::filesystem::path& file,
                                       const std::string& display, ContentErrors& errors);

// The catalogue's JSON text: {"records": [{"name", "buildIndex", "path"}, ...]}.
std::string sceneCatalogueJson(const std::vector<SceneRecord>& records);
// Reads catalogue text back; nullopt (and logged) when it is malformed.
std::optional<std::vector<SceneRecord>> parseSceneCatalogue(std::string_view text);

}  // namespace gl
