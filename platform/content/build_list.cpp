/*
 * Turns the scene list into entries that load their scene only when called; any error in the list
 * yields no entries at all.
 */
#include "platform/content/build_list.h"

#include "platform/content/content_library.h"
#include "platform/content/scene_list.h"

namespace gl {

std::vector<SceneEntry> makeBuildList(ContentLibrary& library, ContentErrors& errors) {
    ContentErrors found;
    const std::vector<SceneRecord> records =
        readSceneList(library.root() / kSceneListFile, std::string(kSceneListFile), found);
    if (!found.empty()) {
        errors.insert(errors.end(), found.begin(), found.end());
        return {};
    }
    std::vector<SceneEntry> entries;
    entries.reserve(records.size());
    for (const SceneRecord& record : records)
        entries.push_back({record.name, [&library, path = record.path](Scene& scene) {
                               // The library is captured by reference and must outlive the
                               // entries; the path is copied because `records` ends with this
                               // function.
                               library.loadScene(scene, path);
                           }});
    return entries;
}

}  // namespace gl
