#pragma once
// The wiring rules of registered fields (FieldRule): a required reference must be set, and an
// object reference may have to carry a tag or a component. Checked on a whole plan, once every
// reference is resolved, so a scene or template that breaks a rule is refused before it exists.
#include "platform/content/content_error.h"
#include "platform/content/internal/tree_plan.h"

#include <string>
#include <vector>

namespace gl::content {

// `paths` holds each node's object path, parallel to plan.nodes.
void checkFieldRules(const TreePlan& plan, const std::vector<std::string>& paths,
                     ContentErrors& errors);

}  // namespace gl::content
