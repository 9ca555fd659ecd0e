#pragma once
// Every problem in a content folder: its scene list, each listed scene and every template
// file under templates/. Nothing is created; files are read and checked as a load would.
#include "platform/content/content_error.h"
#include "platform/core/layers.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gl {

// A text field that names something loaded by name in play (an animation controller, a sound):
// `find` says what is wrong with a name, or nothing when it can be loaded.
struct NamedResourceField {
    std::string component;
    std::string field;
    std::function<std::optional<std::string>(std::string_view name)> find;
};

// `layers` are the project's layer names (the game names its own before checking). Each name
// that a `named` field holds is looked up; a bad one is reported once, where it is first met.
ContentErrors checkContent(const std::filesystem::path& root, const Layers& layers = Layers(),
                           const std::vector<NamedResourceField>& named = {});

}  // namespace gl
