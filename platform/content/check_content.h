#pragma once
// Every problem in a content folder: its scene list, each listed scene and every template
// file under templates/. Nothing is created; files are read and checked as a load would.
#include "platform/content/content_error.h"
#include "platform/core/layers.h"

#include <filesystem>

namespace gl {

// `layers` are the project's layer names (the game names its own before checking).
ContentErrors checkContent(const std::filesystem::path& root, const Layers& layers = Layers());

}  // namespace gl
