#pragma once
// One scene of the build as the running game sees it: its build index, its file path and the
// name taken from that path.
#include <cstdint>
#include <string>

namespace gl {
class Engine;
}

namespace game {

class BuildSceneRecord {
public:
    std::string name;  // the text between the path's last "/" and its last "."
    int32_t buildIndex = 0;
    std::string path;  // "/" between folders, an extension after the last "."

    BuildSceneRecord() = default;
    BuildSceneRecord(std::string scenePath, int32_t sceneBuildIndex);

    // The name a scene path gives. A path with no "." after its last "/" is a content fault:
    // it is logged and the whole file name is used.
    static std::string NameFromPath(const std::string& scenePath);

    int32_t BuildIndex() const { return buildIndex; }
    const std::string& Path() const { return path; }
    const std::string& Name() const { return name; }
    // Whether this record's scene is the one the engine has loaded.
    bool IsLoaded(const gl::Engine& engine) const;
    // [index] "name" (path)
    std::string ToString() const;
};

}  // namespace game
