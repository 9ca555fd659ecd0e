/*
 * Looks through the components of a plan for required fields that are unset or wired to something
 * unsuitable, and adds one error for each problem. checkFieldRules finds the file's setting for a
 * field and lets problemOf judge it, element by element for a list. Links are used as indexes into
 * plan.nodes, so references must be resolved first. The plan itself is left unchanged.
 */
#include "platform/content/internal/required_fields.h"

#include "platform/core/component.h"

#include <variant>

namespace gl::content {
namespace {

// Compares addresses, not names, so `field` must be the very entry of the registered type that the
// setting points to. Null means the plan holds no value: the file gave none, or it was refused.
const FieldValue* settingOf(const ComponentPlan& component, const Field& field) {
    for (const FieldSetting& s : component.fields)
        if (s.field == &field) return &s.value;
    return nullptr;
}

// Tries exact names first, which needs no instances. An unregistered name that matches no
// component gives false.
bool carriesComponent(const NodePlan& node, const std::string& typeName) {
    for (const ComponentPlan& c : node.components)
        if (c.type && c.type->name == typeName) return true;
    const ComponentType* wanted = ComponentTypes::instance().find(typeName);
    if (!wanted || !wanted->isA) return false;
    // A component of a derived type counts: ask one instance of each candidate.
    for (const ComponentPlan& c : node.components)
        if (c.type && c.type->create) {
            // The instance is made just for the question, is attached to nothing and goes away at
            // the end of the round.
            const auto sample = c.type->create();
            if (wanted->isA(*sample)) return true;
        }
    return false;
}

// What is wrong with one value of a field under `rule`, or empty when nothing is.
std::string problemOf(const TreePlan& plan, const FieldRule& rule, const FieldValue& value) {
    if (const auto* link = std::get_if<NodeLink>(&value.value)) {
        // The unset test must come before the lookup: -1 turned into size_t would index far
        // outside the nodes.
        if (link->node < 0) return "required: wire an object here";
        const NodePlan& target = plan.nodes[size_t(link->node)];
        if (!rule.tag.empty() && target.tag != rule.tag)
            return "\"" + target.name + "\" must carry the tag \"" + rule.tag + "\", not \"" +
                   target.tag + "\"";
        if (!rule.component.empty() && !carriesComponent(target, rule.component))
            return "\"" + target.name + "\" must carry a " + rule.component;
        return {};
    }
    if (const auto* link = std::get_if<ComponentLink>(&value.value))
        return link->node < 0 ? "required: wire a component here" : std::string();
    if (const auto* t = std::get_if<TemplateRef>(&value.value))
        return t->empty() ? "required: name a template here" : std::string();
    // Other kinds, such as numbers and strings, have met the rule once they are set at all.
    return {};
}

// Matches the label letter for letter, so it must be built the way the planner's readFields does:
// type name, dot, field name.
bool reported(const ContentErrors& errors, const std::string& file, const std::string& path,
              const std::string& label) {
    for (const ContentError& e : errors)
        if (e.file == file && e.path == path && e.field == label) return true;
    return false;
}

}  // namespace

void checkFieldRules(const TreePlan& plan, const std::vector<std::string>& paths,
                     ContentErrors& errors) {
    for (size_t n = 0; n < plan.nodes.size(); ++n) {
        for (const ComponentPlan& component : plan.nodes[n].components) {
            if (!component.type) continue;
            for (const Field& field : component.type->fields) {
                // Tag and component rules are looked at only for required fields; an optional
                // reference passes whatever it points to.
                if (!field.rule.required) continue;
                const std::string label = component.type->name + "." + field.name;
                const FieldValue* value = settingOf(component, field);
                if (!value) {
                    // A value the reader refused has been reported already.
                    if (!reported(errors, plan.file, paths[n], label))
                        errors.push_back({plan.file, paths[n], label, "required: not set"});
                    continue;
                }
                // An empty list counts as unset. Otherwise each element is judged alone, and a
                // problem in the third one is labelled with "[2]" after the field name.
                if (const auto* list = std::get_if<FieldList>(&value->value)) {
                    if (list->empty())
                        errors.push_back(
                            {plan.file, paths[n], label, "required: the list is empty"});
                    for (size_t i = 0; i < list->size(); ++i)
                        if (std::string p = problemOf(plan, field.rule, (*list)[i]); !p.empty())
                            errors.push_back(
                                {plan.file, paths[n], label + "[" + std::to_string(i) + "]", p});
                    continue;
                }
                if (std::string p = problemOf(plan, field.rule, *value); !p.empty())
                    errors.push_back({plan.file, paths[n], label, std::move(p)});
            }
        }
    }
}

}  // namespace gl::content
