#pragma once
// A content file's object tree after every check: names, transforms, component types and
// field values converted and every reference resolved to a node of the tree. Building objects
// from a plan cannot fail, so a file is either refused before anything exists or built whole.
// Templates keep their plan in the cache and are built from it for each copy.
#include "platform/core/component_types.h"
#include "platform/core/math.h"

#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace gl::content {

struct NodeLink {
    int node = -1;  // -1: no object
};
struct ComponentLink {
    int node = -1;  // -1: no component
    int component = -1;
};
struct EventCallPlan {
    int node = -1;
    std::string component;
    std::string operation;
    OperationArg argument;
};

struct FieldValue;
using FieldList = std::vector<FieldValue>;
using EventPlan = std::vector<EventCallPlan>;

// The members a file gives for one record, in file order; the others keep their defaults.
struct RecordValue {
    std::vector<const RecordField*> fields;
    FieldList values;  // parallel to fields
};

// Vec2/Vec3 are kept in a Vec4; enums as int; layer masks as uint32_t.
struct FieldValue {
    std::variant<int, float, double, bool, std::string, Vec4, Quat, Color, uint32_t, NodeLink,
                 ComponentLink, TemplateRef, EventPlan, FieldList, RecordValue>
        value;
};

// Exact-type construction: the variant's converting constructor is too eager with numbers.
template <class T>
FieldValue makeValue(T&& x) {
    FieldValue out;
    out.value.template emplace<std::decay_t<T>>(std::forward<T>(x));
    return out;
}

struct FieldSetting {
    const Field* field = nullptr;
    FieldValue value;
};

struct ComponentPlan {
    const ComponentType* type = nullptr;
    bool enabled = true;
    std::vector<FieldSetting> fields;
};

struct NodePlan {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0.0f};
    Vec3 eulerDegrees{0.0f};
    Vec3 scale{1.0f};
    int parent = -1;  // a node before this one, or -1 for a top-level object
    std::vector<ComponentPlan> components;
};

// Nodes in depth-first order: a parent always comes before its children.
struct TreePlan {
    std::string file;
    std::vector<NodePlan> nodes;
    int height = 0;           // levels of objects, the top level counted as 1
    std::string deepestCopy;  // the template copied on the way down to the deepest object;
                              // empty when the file's own objects go deepest
};

}  // namespace gl::content
