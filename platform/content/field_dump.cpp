/*
 * Walks the registered fields of a live component and turns each into a JSON value.
 * componentFieldsJson finds the type's field list and locates each field in the component;
 * dumpValue then picks a conversion by field kind, calling itself for list elements and record
 * members. References become paths built from object names, while empty references and non-finite
 * numbers become null. The component's values are only read here, although some accessors have to
 * be given non-const pointers.
 */
#include "platform/content/field_dump.h"

#include "platform/core/component.h"
#include "platform/core/component_types.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace gl {

namespace {

using nlohmann::json;

// JSON has no NaN or infinity, so those become null. A float widened to double keeps its exact
// value, so 0.1f is written as 0.10000000149011612.
json number(double v) {
    return std::isfinite(v) ? json(v) : json(nullptr);
}

// Reads n consecutive floats from v, so callers may pass the address of a vector's first member
// only where x, y, z and w lie side by side.
json floats(const float* v, int n) {
    json out = json::array();
    for (int i = 0; i < n; ++i) out.push_back(number(v[i]));
    return out;
}

// The lambda needs its explicit json return type because the branches return different types.
// Floats go through number() so that a non-finite one is still valid JSON.
json operationArg(const OperationArg& arg) {
    return std::visit(
        [](const auto& v) -> json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<V, float>)
                return number(v);
            else
                return v;
        },
        arg);
}

// `p` must point at a live value of exactly the kind `type` describes, since the casts check
// nothing. `owner` is passed down unchanged through lists and records because a layer mask needs
// its engine to name layers.
json dumpValue(const FieldType& type, const void* p, const Component& owner) {
    switch (type.kind) {
        case FieldKind::Int:
            return *static_cast<const int*>(p);
        case FieldKind::Float:
            return number(*static_cast<const float*>(p));
        case FieldKind::Double:
            return number(*static_cast<const double*>(p));
        case FieldKind::Bool:
            return *static_cast<const bool*>(p);
        case FieldKind::String:
            return *static_cast<const std::string*>(p);
        case FieldKind::Vec2:
            return floats(&static_cast<const Vec2*>(p)->x, 2);
        case FieldKind::Vec3:
            return floats(&static_cast<const Vec3*>(p)->x, 3);
        case FieldKind::Vec4:
            return floats(&static_cast<const Vec4*>(p)->x, 4);
        case FieldKind::Quat: {
            const Quat& q = *static_cast<const Quat*>(p);
            // Members are copied by name into x, y, z, w order, the order readField takes for a
            // four-number rotation, so the output does not depend on how Quat stores them.
            const float v[4] = {q.x, q.y, q.z, q.w};
            return floats(v, 4);
        }
        case FieldKind::Color: {
            const Color& c = *static_cast<const Color*>(p);
            const float v[4] = {c.r, c.g, c.b, c.a};
            return floats(v, 4);
        }
        case FieldKind::Enum: {
            const int value = type.getEnum(p);
            // A field's own name table wins over a registered lookup. If the table has no entry
            // for the value, the lookup is not tried and the plain number is written below.
            if (type.enumNames) {
                for (const auto& [name, v] : *type.enumNames)
                    if (v == value) return name;
            } else if (const EnumLookup* lookup =
                           ComponentTypes::instance().enumLookup(type.enumLookup);
                       lookup && lookup->toName) {
                return lookup->toName(value);
            }
            return value;
        }
        case FieldKind::LayerMask: {
            const uint32_t mask = *static_cast<const uint32_t*>(p);
            // Tested before the loop so that a full mask stays one word instead of a list of
            // layers.
            if (mask == kAllLayers) return "Everything";
            json names = json::array();
            static const Layers defaults;  // a component not in a scene has no engine
            const Layers& layers = owner.registry() ? owner.engine().layers() : defaults;
            // Each set bit adds one entry: mask 5 (binary 101) lists layers 0 and 2, and mask 0
            // gives an empty list. A layer without a name is written as its index so that its bit
            // still shows.
            for (int layer = 0; layer < Layers::kCount; ++layer) {
                if (!(mask & (1u << layer))) continue;
                const std::string& name = layers.layerToName(layer);
                if (name.empty())
                    names.push_back(layer);
                else
                    names.push_back(name);
            }
            return names;
        }
        case FieldKind::ObjectRef: {
            const SceneObject* target = static_cast<const Ref<SceneObject>*>(p)->get();
            return target ? json(objectPath(*target)) : json(nullptr);
        }
        case FieldKind::ComponentRef: {
            const Component* target = type.getComponent(p);
            if (!target) return nullptr;
            // Two pairs that each start with a string make nlohmann build an object here, not a
            // nested array.
            return {{"object", objectPath(target->sceneObject())},
                    {"component", std::string(target->typeName())}};
        }
        case FieldKind::Template: {
            const TemplateRef& t = *static_cast<const TemplateRef*>(p);
            return t.empty() ? json(nullptr) : json(t.name);
        }
        case FieldKind::Event: {
            json calls = json::array();
            for (const ContentEvent::Call& call : static_cast<const ContentEvent*>(p)->calls()) {
                const SceneObject* target = call.target.get();
                json entry = {{"object", target ? json(objectPath(*target)) : json(nullptr)},
                              {"component", call.component},
                              {"operation", call.operation}};
                // The key is left out for a call without an argument, so its absence means "no
                // argument".
                if (!std::holds_alternative<std::monostate>(call.argument))
                    entry["argument"] = operationArg(call.argument);
                calls.push_back(std::move(entry));
            }
            return calls;
        }
        case FieldKind::List: {
            json items = json::array();
            // listAt takes a non-const pointer; the elements it returns are only read.
            void* list = const_cast<void*>(p);
            const size_t n = type.listSize(p);
            for (size_t i = 0; i < n; ++i)
                items.push_back(dumpValue(*type.element, type.listAt(list, i), owner));
            return items;
        }
        case FieldKind::Record: {
            // A record type can be referred to before its fields are registered; null then stands
            // for the whole value.
            if (!type.record || !type.record->defined()) return nullptr;
            json members = json::object();
            void* record = const_cast<void*>(p);
            for (const RecordField& member : type.record->fields)
                members[member.name] = dumpValue(member.type, member.locate(record), owner);
            return members;
        }
    }
    return nullptr;
}

}  // namespace

// Prepends each ancestor's name up to the top level, so a root gives just its own name. Names are
// not made unique: two siblings with the same name give the same path.
std::string objectPath(const SceneObject& object) {
    std::string path = object.name();
    for (const SceneObject* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
    return path;
}

json componentFieldsJson(const Component& component) {
    json out = json::object();
    // typeid on a reference to a polymorphic object gives its actual class, so the fields found
    // are those of the derived component and not of Component.
    const ComponentType* type = ComponentTypes::instance().find(typeid(component));
    if (!type) return out;
    Component& mutableComponent = const_cast<Component&>(component);
    for (const Field& field : type->fields)
        out[field.name] = dumpValue(field.type, field.locate(mutableComponent), component);
    return out;
}

std::string componentFieldsText(const Component& component) {
    return componentFieldsJson(component).dump();
}

}  // namespace gl
