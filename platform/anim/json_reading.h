#pragma once
// Typed reads from a parsed animation file that never throw: each value of the wrong kind, out
// of range or missing is noted as a ContentError ("file: where: what is wrong", the place in
// the file as its field) and the caller gets a default.
#include "platform/content/content_error.h"
#include "platform/content/json_file.h"
#include "platform/core/math.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gl::anim_file {

using Json = content::Json;

// "a number", "a string", "an object"... for "expected X, found Y". Animation files know no
// integers apart from other numbers, so every number is "a number" here.
std::string kindName(const Json& value);

// `where` parts joined: "clips[0]" + "events" -> "clips[0].events", "" + "states" -> "states".
std::string join(std::string_view where, std::string_view key);
std::string indexed(std::string_view where, size_t index);

class JsonReader {
public:
    JsonReader(std::string file, ContentErrors& errors) : file_(std::move(file)), errors_(errors) {}

    void problem(std::string_view where, std::string_view what);

    // True when `value` is an object whose keys are all in `allowed` (every other key is noted).
    bool object(const Json& value, std::string_view where,
                std::initializer_list<std::string_view> allowed);
    // The list under `key`: null when absent (nothing noted) or not a list (noted).
    const Json* list(const Json& object, std::string_view key, std::string_view where);

    // Values under `key` of an object already checked with object(). Absent keys give the
    // default or, when required, a note and nullopt.
    std::optional<std::string> string(const Json& object, std::string_view key,
                                      std::string_view where, bool required);
    std::optional<bool> boolean(const Json& object, std::string_view key, std::string_view where);
    // A finite number >= `minimum` (> it when `exclusive`).
    std::optional<float> number(const Json& object, std::string_view key, std::string_view where,
                                bool required, float minimum, bool exclusive = false);
    // A finite number that fits a float.
    std::optional<float> finite(const Json& value, std::string_view where);
    // A list of three finite numbers.
    std::optional<Vec3> vec3(const Json& value, std::string_view where);

private:
    std::string file_;
    ContentErrors& errors_;
};

}  // namespace gl::anim_file
