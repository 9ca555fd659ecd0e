#pragma once
// Reading a content file as JSON, with a parse error given as line and column.
#include "platform/content/content_error.h"
#include "platform/content/internal/json_value.h"

#include <filesystem>
#include <optional>
#include <string>

namespace gl::content {

using Json = JsonValue;

// `display` names the file in errors (its path relative to the content root).
std::optional<Json> readJsonFile(const std::filesystem::path& file, const std::string& display,
                                 ContentErrors& errors);
std::optional<Json> parseJsonText(std::string_view text, const std::string& display,
                                  ContentErrors& errors);
// "a number", "a string", ... for "expected X, found Y" messages.
const char* jsonKindName(const Json& value);

}  // namespace gl::content
