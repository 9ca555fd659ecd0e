#pragma once
// The one access point to the build's scene catalogue. It is loaded on first use from the
// content library and then kept for the rest of the run (scene loads included).
#include "services/build_scene_record.h"
#include "services/build_scenes_asset.h"

#include <memory>
#include <string_view>
#include <vector>

namespace gl {
class Engine;
}

namespace game {

class BuildScenes {
public:
    BuildScenes() = delete;

    // The resource name the catalogue is looked up by: the name of its type.
    static constexpr std::string_view kResourceName = "BuildScenesAsset";

    // The loaded catalogue; empty until first use or when the build ships none.
    static std::unique_ptr<BuildScenesAsset> s_instance;

    // The catalogue, loaded now if needed; null (logged) when the build has none. A missing
    // catalogue is not kept, so the next call looks again.
    static const BuildScenesAsset* Instance(gl::Engine& engine);
    // The catalogue's records; empty when there is no catalogue.
    static const std::vector<BuildSceneRecord>& Records(gl::Engine& engine);

    // Forgets the loaded catalogue (tests, or a content reload).
    static void forget() { s_instance.reset(); }
};

}  // namespace game
