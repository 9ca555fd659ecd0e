/*
 * Holds the tables that find component types, record types and enum lookups, and runs
 * content-bound calls through them. The by-type maps own the entries, while the by-name maps point
 * into them; those pointers last because each entry has its own allocation and is not erased here.
 * The header's builders obtain an entry first and then fill it in, so a type must be registered
 * before a lookup can find it.
 */
#include "platform/core/component_types.h"

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

#include <cassert>

namespace gl {

void setNumberRange(FieldType& type, double minimum, double maximum) {
    assert(minimum <= maximum && "a range runs from its minimum up");
    switch (type.kind) {
        case FieldKind::Int:
        case FieldKind::Float:
        case FieldKind::Double:
        case FieldKind::Vec2:
        case FieldKind::Vec3:
        case FieldKind::Vec4:
            type.range = {minimum, maximum};
            return;
        case FieldKind::List:
            // The element type may be shared with other fields: the list gets a copy of its own.
            if (type.element) {
                auto element = std::make_shared<FieldType>(*type.element);
                // Recursion reaches the numbers inside nested lists: 0 to 10 on a list of int
                // lists ends up on the innermost Int.
                setNumberRange(*element, minimum, maximum);
                type.element = std::move(element);
            }
            return;
        default:
            assert(false && "only numbers have a range");
            return;
    }
}

ComponentTypes& ComponentTypes::instance() {
    // Built on the first call, so code running during static initialization can register types
    // whatever the order of the source files.
    static ComponentTypes types;
    return types;
}

// Asking again for a known type returns its existing entry with the fields and operations gathered
// so far; the name passed then is only checked by the assert.
ComponentType& ComponentTypes::entry(std::type_index type, std::string name) {
    auto it = byType_.find(type);
    if (it != byType_.end()) {
        assert(it->second->name == name && "a component type has one name");
        return *it->second;
    }
    auto t = std::make_unique<ComponentType>();
    t->name = name;
    t->type = type;
    // Moving the unique_ptr into the map leaves the object where it is, so this reference and the
    // byName_ pointer stay valid.
    ComponentType& ref = *t;
    byName_[name] = &ref;
    byType_.emplace(type, std::move(t));
    return ref;
}

bool field_detail::isComponentOfType(const Component& c, std::string_view typeName) {
    const ComponentType* type = ComponentTypes::instance().find(typeName);
    // isA is a dynamic_cast test, so a component of a derived type passes too; an unregistered
    // name gives false.
    return type && type->isA && type->isA(c);
}

const Object* field_detail::objectOf(const Component* c) {
    return c;
}

Component* field_detail::componentOf(Object* o) {
    // Null stays null, and an object that is not a component also gives null.
    return dynamic_cast<Component*>(o);
}

RecordType& field_detail::recordEntry(std::type_index type) {
    return ComponentTypes::instance().recordEntry(type);
}

RecordType& ComponentTypes::recordEntry(std::type_index type) {
    // The first mention creates an unnamed entry whose address never changes, so a field can keep
    // a pointer to it and see the name and fields added later.
    auto& slot = records_[type];
    if (!slot) {
        slot = std::make_unique<RecordType>();
        slot->type = type;
    }
    return *slot;
}

void ComponentTypes::nameRecord(RecordType& record, std::string name) {
    if (record.defined()) {
        assert(record.name == name && "a record type has one name");
        return;
    }
    if (auto it = recordsByName_.find(name); it != recordsByName_.end()) {
        // Two structs under one name would make content ambiguous; the first keeps it.
        logLine(concat("Record type \"", name, "\" is already defined for another struct"));
        // The refused record stays unnamed, so findRecord() does not return it by type either.
        return;
    }
    // The record takes its copy before the name is moved into the map key; the other order could
    // leave it empty and so undefined.
    record.name = name;
    recordsByName_.emplace(std::move(name), &record);
}

const RecordType* ComponentTypes::findRecord(std::type_index type) const {
    auto it = records_.find(type);
    // An entry made only by a mention counts as not found.
    return it == records_.end() || !it->second->defined() ? nullptr : it->second.get();
}

const RecordType* ComponentTypes::findRecord(std::string_view name) const {
    auto it = recordsByName_.find(name);
    return it == recordsByName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentTypes::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentTypes::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

void ComponentTypes::setEnumLookup(std::string name, EnumLookup lookup) {
    // Assigning replaces the value inside its map node, so a pointer obtained earlier from
    // enumLookup() then sees the new functions.
    enumLookups_[std::move(name)] = std::move(lookup);
}

const EnumLookup* ComponentTypes::enumLookup(std::string_view name) const {
    auto it = enumLookups_.find(name);
    return it == enumLookups_.end() ? nullptr : &it->second;
}

namespace {

// The first live component on `object` registered under `typeName`.
Component* componentNamed(const SceneObject& object, std::string_view typeName) {
    for (const auto& c : object.components()) {
        // Components being destroyed are passed over, so a later live one with the same name can
        // still be found.
        if (c->registry() == nullptr || c->destroyPending()) continue;
        // The match is on the exact registered name; a derived type registered under another name
        // does not answer to its base's name.
        if (c->typeName() == typeName) return c.get();
    }
    return nullptr;
}

}  // namespace

void ContentEvent::invoke() const {
    // A call may destroy objects or clear this very event's owner; copy the list first.
    const std::vector<Call> calls = calls_;
    for (const Call& call : calls) {
        // Resolved just before each call, since an earlier call in the list may have destroyed
        // this target. A call that cannot be resolved is logged and the rest still run.
        SceneObject* target = call.target.get();
        if (!target) {
            logLine(concat("Event call ", call.component, ".", call.operation,
                           " skipped: its target object is gone"));
            continue;
        }
        Component* component = componentNamed(*target, call.component);
        if (!component) {
            logLine(concat("Event call ", call.component, ".", call.operation,
                           " skipped: ", target->name(), " has no ", call.component));
            continue;
        }
        const ComponentType* type = ComponentTypes::instance().find(typeid(*component));
        const Operation* op = type ? type->operation(call.operation) : nullptr;
        if (!op) {
            logLine(concat("Event call ", call.component, ".", call.operation,
                           " skipped: no such operation"));
            continue;
        }
        (*op)(*component, call.argument);
    }
}

}  // namespace gl
