#pragma once
// The "clips" list of an animation file: each clip's length, loop, curves and events.
#include "platform/anim/animation_clip.h"
#include "platform/anim/json_reading.h"

#include <map>
#include <string>

namespace gl::anim_file {

using ClipsByName = std::map<std::string, AnimationClipPtr, std::less<>>;

// Every named clip of the document, also those with problems (so states naming them are not
// reported a second time); each problem is noted in `reader`.
ClipsByName readClips(JsonReader& reader, const Json& document);

}  // namespace gl::anim_file
