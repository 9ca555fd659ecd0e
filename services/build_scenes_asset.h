#pragma once
// The build's scene catalogue: every scene of the build in build order. Made from the build's
// scene list when the build is made and shipped among the resources loaded by name.
#include "services/build_scene_record.h"

#include <vector>

namespace game {

struct BuildScenesAsset {
    std::vector<BuildSceneRecord> BuildSceneRecords;
};

}  // namespace game
