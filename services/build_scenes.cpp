/*
 * Converts the content library's scene records into the game's own asset once, then serves that
 * single copy. Records goes through Instance, which on its first successful call fills s_instance
 * and later returns it without asking the engine again. Both failure paths log and leave
 * s_instance empty.
 */
#include "services/build_scenes.h"

#include "platform/content/content_library.h"
#include "platform/content/scene_list.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace game {

std::unique_ptr<BuildScenesAsset> BuildScenes::s_instance;

namespace {

std::unique_ptr<BuildScenesAsset> assetFrom(const std::vector<gl::SceneRecord>& records) {
    auto asset = std::make_unique<BuildScenesAsset>();
    asset->BuildSceneRecords.reserve(records.size());
    for (const gl::SceneRecord& record : records)
        asset->BuildSceneRecords.emplace_back(record.path, record.buildIndex);
    return asset;
}

}  // namespace

// s_instance keeps ownership: a pointer from here, or a reference from Records into a loaded
// catalogue, dangles after forget().
const BuildScenesAsset* BuildScenes::Instance(gl::Engine& engine) {
    if (s_instance) return s_instance.get();
    gl::ContentLibrary* library = engine.system<gl::ContentLibrary>();
    if (!library) {
        gl::logLine(gl::concat("BuildScenes: no content library; there is no ", kResourceName));
        return nullptr;
    }
    // The shipped catalogue is the library's catalogue resource; without it the library makes
    // one from every scene its scene list names, which is the wider search.
    if (!library->resources().has(gl::kSceneCatalogueResource))
        gl::logLine(gl::concat("BuildScenes: warning: no ", kResourceName,
                               " resource in the build; making it from the scene list"));
    // Asked whether or not the resource exists; the test above only decides on the warning.
    const std::vector<gl::SceneRecord>* records = library->sceneCatalogue();
    if (!records) {
        gl::logLine(gl::concat("BuildScenes: no ", kResourceName, " could be found"));
        return nullptr;
    }
    s_instance = assetFrom(*records);
    return s_instance.get();
}

const std::vector<BuildSceneRecord>& BuildScenes::Records(gl::Engine& engine) {
    // Static, so the reference returned for a missing catalogue outlives the call.
    static const std::vector<BuildSceneRecord> none;
    const BuildScenesAsset* asset = Instance(engine);
    return asset ? asset->BuildSceneRecords : none;
}

}  // namespace game
