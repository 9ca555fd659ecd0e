#pragma once
// The one JSON reader of every content file: scenes, templates, animations, the scene list and
// the catalogue. A file that is not JSON comes back as one ContentError,
//   file: bad JSON at line L, column C: what is wrong
// and the readers of each format report what is wrong inside it through the same type.
#include "platform/content/content_error.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gl::content {

// Objects keep their keys in file order, so problems are reported, and fields set, in the
// order an author wrote them. A repeated key keeps its first place and its last value.
using Json = nlohmann::ordered_json;

// Deeper documents are refused: nothing in a content file nests this far, and a hostile one
// must not take the memory of a tree it would never be allowed to build.
inline constexpr int kMaxJsonDepth = 1000;

// `display` names the file in errors (its path relative to the content root).
std::optional<Json> readJsonFile(const std::filesystem::path& file, const std::string& display,
                                 ContentErrors& errors);
std::optional<Json> parseJsonText(std::string_view text, const std::string& display,
                                  ContentErrors& errors);

// "an integer", "a number", "a string", ... for "expected X, found Y" messages.
const char* jsonKindName(const Json& value);

}  // namespace gl::content
