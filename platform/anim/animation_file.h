#pragma once
// Animation files (animations/<name>.json under the content root, described in FORMAT.md next to
// this header): one animator controller with the clips its states play. Reading never throws or
// crashes; every problem comes back as a ContentError, "file: where: what is wrong" like those of
// every other content file, and a file with any problem gives no controller.
#include "platform/anim/animator_controller.h"
#include "platform/content/content_error.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gl {

struct AnimationFileResult {
    AnimatorControllerPtr controller;  // null when there is any problem
    ContentErrors errors;              // the place in the file is each error's field
};

// `display` names the file in errors (its path under the content root, "animations/Leg.json");
// `name` becomes the controller's name. Event operations are checked against the component
// types registered so far, so register the game's types first.
AnimationFileResult parseAnimationFile(std::string_view text, const std::string& display,
                                       std::string name);
AnimationFileResult readAnimationFile(const std::filesystem::path& file, const std::string& display,
                                      std::string name);

}  // namespace gl
