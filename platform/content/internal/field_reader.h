#pragma once
// Turns one field's JSON value into a checked FieldValue, reporting what is wrong with it.
#include "platform/content/content_error.h"
#include "platform/content/internal/tree_plan.h"
#include "platform/content/json_file.h"
#include "platform/core/layers.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace gl::content {

// What a field may refer to: the nodes of the file being read and the templates that exist.
struct ReadContext {
    const std::string& file;
    const std::string& objectPath;  // of the object whose field is read
    ContentErrors& errors;
    const Layers& layers;
    std::function<int(std::string_view path)> findNode;  // -1 if no node has that path
    // The index of the first component of `node` that is a `type` (by registered name when
    // `typeName` is given), or -1.
    std::function<int(int node, const FieldType* type, std::string_view typeName)> findComponent;
    std::function<bool(std::string_view name)> templateExists;

    void error(const std::string& field, std::string message) const {
        errors.push_back({file, objectPath, field, std::move(message)});
    }
};

std::optional<FieldValue> readField(const Json& value, const FieldType& type,
                                    const ReadContext& context, const std::string& label);

// A color from [r, g, b], [r, g, b, a] or "#rrggbb" / "#rrggbbaa"; nullopt if malformed.
std::optional<Color> parseColor(const Json& value);

}  // namespace gl::content
