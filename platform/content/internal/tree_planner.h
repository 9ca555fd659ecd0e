#pragma once
// Reads a scene or template file's JSON into a TreePlan, collecting every error on the way.
#include "platform/content/content_error.h"
#include "platform/content/internal/tree_plan.h"
#include "platform/content/json_file.h"
#include "platform/core/layers.h"

#include <optional>
#include <string>
#include <string_view>

namespace gl::content {

// Deeper trees are a broken or hostile file, and would run the readers out of stack; the depth
// counts through every template copy.
inline constexpr int kMaxObjectDepth = 200;
// The most objects a scene or a template may make, its template copies counted in: over 35
// times the largest level (561). Templates that copy each other several times multiply; past
// this a file is refused before its plan is made.
inline constexpr size_t kMaxObjectsPerFile = 20000;

// Where the planner gets the templates that a file copies or names.
class TemplateSource {
public:
    virtual ~TemplateSource() = default;
    virtual bool templateExists(std::string_view name) const = 0;
    // The checked plan of a template, or null with its problems added to `errors`.
    virtual const TreePlan* templatePlan(std::string_view name, ContentErrors& errors) = 0;
};

// A scene file: {"objects": [object, ...]}. nullopt when anything is wrong.
std::optional<TreePlan> planScene(const Json& document, const std::string& file,
                                  const Layers& layers, TemplateSource& templates,
                                  ContentErrors& errors);
// A template file: {"object": object}; node 0 of the plan is its root.
std::optional<TreePlan> planTemplate(const Json& document, const std::string& file,
                                     const Layers& layers, TemplateSource& templates,
                                     ContentErrors& errors);

}  // namespace gl::content
