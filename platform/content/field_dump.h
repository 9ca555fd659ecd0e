#pragma once
// The registered fields of live components as JSON, for the program's scene dump. Values are
// written as content writes them: references as object paths from the scene's top level,
// enumerations and ease curves by name, layer masks as lists of layer names.
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace gl {

class Component;
class SceneObject;

// "Root/Child/Leaf".
std::string objectPath(const SceneObject& object);

// {"field": value, ...} for every field registered for the component's type ({} if none).
nlohmann::json componentFieldsJson(const Component& component);
// The same as JSON text, for callers that keep the JSON library out of their files.
std::string componentFieldsText(const Component& component);

}  // namespace gl
