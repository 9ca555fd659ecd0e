#pragma once
// The registry of component types: each type once, under its name, with the public operations
// that can be called by name (scheduled calls, content-bound events, button clicks, animation
// events) and the fields that content sets and the scene dump reads. The content layer turns
// file values into field values through the descriptions kept here. Plain structs that
// components hold (alone or in lists) are registered as record types with fields of their own.
#include "platform/core/layers.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

namespace gl {

class Component;
class SceneObject;

// The optional argument of an operation called by name.
using OperationArg = std::variant<std::monostate, bool, int, float, std::string>;
using Operation = std::function<void(Component&, const OperationArg&)>;

// A template named in content; the content library copies it into the scene.
struct TemplateRef {
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
};

// A list of operation calls bound in content (a button's click, an animation's event). Each
// call names its target object, the component type on it and the operation; invoke() runs them
// in order, and a target that is gone at call time is logged and skipped.
class ContentEvent {
public:
    struct Call {
        Ref<SceneObject> target;
        std::string component;  // registered type name
        std::string operation;
        OperationArg argument;
    };

    void add(Call call) { calls_.push_back(std::move(call)); }
    void clear() { calls_.clear(); }
    const std::vector<Call>& calls() const { return calls_; }
    bool empty() const { return calls_.empty(); }
    void invoke() const;

private:
    std::vector<Call> calls_;
};

// What a field holds. Numbers are int, float or double members; a uint32_t member is a layer
// mask (LayerMask is uint32_t); enumerations go through a name table or a named lookup; a
// Record is a plain struct registered with defineRecord.
enum class FieldKind : uint8_t {
    Int,
    Float,
    Double,
    Bool,
    String,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Color,
    Enum,
    LayerMask,
    ObjectRef,
    ComponentRef,
    Template,
    Event,
    List,
    Record,
};

// Name <-> value pairs of an enumeration, in declaration order.
using EnumNames = std::vector<std::pair<std::string, int>>;

// A pluggable name table, registered once under a name (the tween library's ease curves are
// "Ease"), so a field can name it before the table's library is linked in.
struct EnumLookup {
    std::function<std::optional<int>(std::string_view)> fromName;
    std::function<std::string(int)> toName;
};

struct RecordType;

// The values a number field accepts, both ends included (see FieldType::range).
struct NumberRange {
    double minimum = -std::numeric_limits<double>::infinity();
    double maximum = std::numeric_limits<double>::infinity();

    bool contains(double v) const { return v >= minimum && v <= maximum; }  // false for NaN
};

// How to reach the storage of a field of one kind. Storage is addressed as void*; the kind (and
// for enums, lists and component references the functions here) says what lives there.
struct FieldType {
    FieldKind kind = FieldKind::Int;

    // Enum: either names or a lookup name; the member is read and written as int.
    std::shared_ptr<const EnumNames> enumNames;
    std::string enumLookup;
    int (*getEnum)(const void*) = nullptr;
    void (*setEnum)(void*, int) = nullptr;

    // ComponentRef: the referenced type, and Ref<T> access through the base class. A field whose
    // type a higher library defines names it instead (componentTypeName, with componentType
    // void): the type is looked up by that name when content is read.
    std::type_index componentType = typeid(void);
    std::string componentTypeName;
    std::function<bool(const Component&)> accepts;  // is it a T?
    void (*setComponent)(void*, Component*) = nullptr;
    Component* (*getComponent)(const void*) = nullptr;

    // List: a std::vector of `element`.
    std::shared_ptr<const FieldType> element;
    size_t (*listSize)(const void*) = nullptr;
    void (*listResize)(void*, size_t) = nullptr;
    void* (*listAt)(void*, size_t) = nullptr;

    // Record: the struct's registered description, owned by the registry (never null for a
    // Record; its name is empty while the struct is mentioned but not yet defined).
    const RecordType* record = nullptr;

    // Numbers (Int, Float, Double, and each number of a Vec2/Vec3/Vec4) accept minimum..maximum,
    // both ends included; content outside it is refused. NaN and infinity are never accepted.
    NumberRange range;
};

// Gives `type` (or, for a list, its elements) the accepted range of its numbers.
void setNumberRange(FieldType& type, double minimum, double maximum);

// What content must wire in a reference field (an object, a component or a template, or every
// element of a list of them): checked when content is read, so the code may count on it.
struct FieldRule {
    bool required = false;
    std::string tag;        // an object reference: the object must carry this tag
    std::string component;  // an object reference: the object must carry this component type
};

struct Field {
    std::string name;
    FieldType type;
    FieldRule rule;
    std::function<void*(Component&)> locate;  // the member's storage in a component of the type
    // Properties (a getter and a setter instead of a member): locate reads the value into a
    // scratch copy, and store hands a changed copy to the setter. Empty for plain members.
    std::function<void(Component&)> store;
};

// A field of a record type: like a component's field, but found inside the record's storage.
struct RecordField {
    std::string name;
    FieldType type;
    std::function<void*(void*)> locate;  // the member's storage in a record of the type
};

struct RecordType {
    std::string name;  // empty until defineRecord names the struct
    std::type_index type = typeid(void);
    std::deque<RecordField> fields;  // registration order; a deque keeps pointers stable

    bool defined() const { return !name.empty(); }
    const RecordField* field(std::string_view fieldName) const {
        for (const RecordField& f : fields)
            if (f.name == fieldName) return &f;
        return nullptr;
    }
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    bool (*isA)(const Component&) = nullptr;             // is a component one of this type?
    std::map<std::string, Operation, std::less<>> operations;
    std::deque<Field> fields;  // registration order; a deque keeps Field pointers stable

    const Operation* operation(std::string_view opName) const {
        auto it = operations.find(opName);
        return it == operations.end() ? nullptr : &it->second;
    }
    const Field* field(std::string_view fieldName) const {
        for (const Field& f : fields)
            if (f.name == fieldName) return &f;
        return nullptr;
    }
};

// The lookup name of the tween library's ease curves.
inline constexpr std::string_view kEaseLookup = "Ease";

namespace field_detail {

template <class M>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};

template <class M>
struct Element {
    using type = M;
};
template <class E>
struct Element<std::vector<E>> {
    using type = E;
};
template <class M>
using ElementOf = typename Element<M>::type;

template <class M>
struct RefTarget {
    using type = void;
};
template <class T>
struct RefTarget<Ref<T>> {
    using type = T;
};

template <class M>
constexpr bool kPlainKind =
    std::is_same_v<M, int> || std::is_same_v<M, float> || std::is_same_v<M, double> ||
    std::is_same_v<M, bool> || std::is_same_v<M, std::string> || std::is_same_v<M, Vec2> ||
    std::is_same_v<M, Vec3> || std::is_same_v<M, Vec4> || std::is_same_v<M, Quat> ||
    std::is_same_v<M, Color> || std::is_same_v<M, uint32_t> || std::is_same_v<M, TemplateRef> ||
    std::is_same_v<M, ContentEvent>;

// A plain struct: a record once it is registered with defineRecord. Class types that are not
// aggregates (smart pointers, containers other than std::vector) stay compile-time errors.
template <class M>
constexpr bool kRecordKind = !kPlainKind<M> && std::is_class_v<M> && std::is_aggregate_v<M> &&
                             std::is_default_constructible_v<M>;

// The registry's entry for a record struct, made on first mention so that a field may name a
// record before or after the record's own definition.
RecordType& recordEntry(std::type_index type);

template <class M>
FieldKind plainKind() {
    if constexpr (std::is_same_v<M, int>)
        return FieldKind::Int;
    else if constexpr (std::is_same_v<M, float>)
        return FieldKind::Float;
    else if constexpr (std::is_same_v<M, double>)
        return FieldKind::Double;
    else if constexpr (std::is_same_v<M, bool>)
        return FieldKind::Bool;
    else if constexpr (std::is_same_v<M, std::string>)
        return FieldKind::String;
    else if constexpr (std::is_same_v<M, Vec2>)
        return FieldKind::Vec2;
    else if constexpr (std::is_same_v<M, Vec3>)
        return FieldKind::Vec3;
    else if constexpr (std::is_same_v<M, Vec4>)
        return FieldKind::Vec4;
    else if constexpr (std::is_same_v<M, Quat>)
        return FieldKind::Quat;
    else if constexpr (std::is_same_v<M, Color>)
        return FieldKind::Color;
    else if constexpr (std::is_same_v<M, uint32_t>)
        return FieldKind::LayerMask;
    else if constexpr (std::is_same_v<M, TemplateRef>)
        return FieldKind::Template;
    else
        return FieldKind::Event;
}

// Enum members: a table, a lookup name, or neither (only for non-enum members).
struct EnumSource {
    std::shared_ptr<const EnumNames> names;
    std::string lookup;
};

template <class M>
FieldType makeType(const EnumSource& source) {
    FieldType t;
    if constexpr (IsVector<M>::value) {
        using E = typename M::value_type;
        static_assert(!std::is_same_v<E, bool>, "use std::vector<int> for a list of flags");
        t.kind = FieldKind::List;
        t.element = std::make_shared<const FieldType>(makeType<E>(source));
        t.listSize = [](const void* p) { return static_cast<const M*>(p)->size(); };
        t.listResize = [](void* p, size_t n) { static_cast<M*>(p)->resize(n); };
        t.listAt = [](void* p, size_t i) -> void* { return &(*static_cast<M*>(p))[i]; };
    } else if constexpr (std::is_same_v<M, Ref<SceneObject>>) {
        t.kind = FieldKind::ObjectRef;
    } else if constexpr (!std::is_void_v<typename RefTarget<M>::type>) {
        using C = typename RefTarget<M>::type;
        static_assert(std::is_base_of_v<Component, C>, "Ref fields name objects or components");
        t.kind = FieldKind::ComponentRef;
        t.componentType = typeid(C);
        t.accepts = [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; };
        t.setComponent = [](void* p, Component* c) {
            *static_cast<M*>(p) = Ref<C>(c ? dynamic_cast<C*>(c) : nullptr);
        };
        t.getComponent = [](const void* p) -> Component* {
            return static_cast<const M*>(p)->get();
        };
    } else if constexpr (kRecordKind<M>) {
        t.kind = FieldKind::Record;
        t.record = &recordEntry(typeid(M));
    } else if constexpr (std::is_enum_v<M> || (std::is_integral_v<M> && !kPlainKind<M>)) {
        t.kind = FieldKind::Enum;
        t.enumNames = source.names;
        t.enumLookup = source.lookup;
        t.getEnum = [](const void* p) { return int(*static_cast<const M*>(p)); };
        t.setEnum = [](void* p, int v) { *static_cast<M*>(p) = M(v); };
    } else {
        static_assert(kPlainKind<M>,
                      "this member type cannot be a content field (records are aggregates)");
        if (source.names || !source.lookup.empty()) {
            // An int member read through a name table or lookup (an ease kept as int).
            if constexpr (std::is_same_v<M, int>) {
                t.kind = FieldKind::Enum;
                t.enumNames = source.names;
                t.enumLookup = source.lookup;
                t.getEnum = [](const void* p) { return *static_cast<const int*>(p); };
                t.setEnum = [](void* p, int v) { *static_cast<int*>(p) = v; };
                return t;
            }
        }
        t.kind = plainKind<M>();
    }
    return t;
}

// Resolves a component type by its registered name when content is read; the bodies live in
// component_types.cpp, which sees Component whole.
bool isComponentOfType(const Component& c, std::string_view typeName);
const Object* objectOf(const Component* c);
Component* componentOf(Object* o);

// A Ref<C> (or a std::vector of them) whose C the registering library only forward-declares:
// the type is the one registered under `typeName`.
template <class M>
FieldType makeNamedRefType(std::string typeName) {
    FieldType t;
    if constexpr (IsVector<M>::value) {
        t.kind = FieldKind::List;
        t.element =
            std::make_shared<const FieldType>(makeNamedRefType<typename M::value_type>(typeName));
        t.listSize = [](const void* p) { return static_cast<const M*>(p)->size(); };
        t.listResize = [](void* p, size_t n) { static_cast<M*>(p)->resize(n); };
        t.listAt = [](void* p, size_t i) -> void* { return &(*static_cast<M*>(p))[i]; };
    } else {
        static_assert(!std::is_void_v<typename RefTarget<M>::type>, "a named reference is a Ref");
        t.kind = FieldKind::ComponentRef;
        t.componentTypeName = typeName;
        t.accepts = [typeName](const Component& c) { return isComponentOfType(c, typeName); };
        t.setComponent = [](void* p, Component* c) { *static_cast<M*>(p) = M::adopt(objectOf(c)); };
        t.getComponent = [](const void* p) -> Component* {
            return componentOf(static_cast<const M*>(p)->object());
        };
    }
    return t;
}

// The ways to register a field, shared by component types and record types. Self supplies
// addField<M>(name, member, enumSource); Host is the component or record the members belong to.
template <class Self, class Host>
class FieldAdders {
public:
    // A field of a plain kind, a Ref, a TemplateRef, a ContentEvent, a layer mask (uint32_t),
    // a registered record or a std::vector of any of them. M may be a member of a base class.
    template <class M, class Owner>
    requires std::is_base_of_v<Owner, Host> Self& field(std::string name, M Owner::*member) {
        static_assert(!std::is_enum_v<ElementOf<M>>,
                      "an enumeration field needs its names, or enumField with a lookup");
        return self().template addField<M>(std::move(name), member, EnumSource{});
    }
    // An enumeration (or a std::vector of one) by the names of a table:
    //   .field("mood", &T::mood, {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}})
    template <class M, class Owner>
    requires std::is_base_of_v<Owner, Host> Self& field(
        std::string name, M Owner::*member,
        std::initializer_list<std::pair<const char*, ElementOf<M>>> names) {
        auto table = std::make_shared<EnumNames>();
        for (const auto& [n, v] : names) table->emplace_back(n, int(v));
        return self().template addField<M>(std::move(name), member,
                                           EnumSource{std::move(table), {}});
    }
    // An enumeration (or an int) by a pluggable lookup registered with setEnumLookup.
    template <class M, class Owner>
    requires std::is_base_of_v<Owner, Host> Self& enumField(std::string name, M Owner::*member,
                                                            std::string lookupName) {
        return self().template addField<M>(std::move(name), member,
                                           EnumSource{nullptr, std::move(lookupName)});
    }
    // A reference to a component type that a higher library defines and registers under
    // `typeName` (the member is a Ref<C>, or a list of them, with C forward-declared).
    template <class M, class Owner>
    requires std::is_base_of_v<Owner, Host> Self& namedRefField(std::string name, M Owner::*member,
                                                                std::string typeName) {
        return self().template addTypedField<M>(std::move(name), member,
                                                makeNamedRefType<M>(std::move(typeName)));
    }
    // An ease curve kept as an enum or int, named in content by the ease's name.
    template <class M, class Owner>
    requires std::is_base_of_v<Owner, Host> Self& easeField(std::string name, M Owner::*member) {
        return enumField(std::move(name), member, std::string(kEaseLookup));
    }

    // The values content may give the number field registered last, both ends included (for a
    // list, every element; for a vector, every number of it):
    //   .field("radius", &Sphere::radius).range(0.001, 1000)  // metres
    Self& range(double minimum, double maximum) {
        if (FieldType* type = self().lastType()) setNumberRange(*type, minimum, maximum);
        return self();
    }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace field_detail

class ComponentTypes {
public:
    static ComponentTypes& instance();

    // Defines T under `name`, or returns the existing definition (defining twice is harmless).
    template <class T>
    class Builder;
    template <class T>
    Builder<T> define(std::string name);

    // Defines the plain struct R as a record type under `name` (or returns the existing
    // definition), for component fields that hold an R or a std::vector<R>. Define a record
    // before the components whose fields hold it:
    //   defineRecord<SpawnElement>("SpawnElement").field("waveCount", &SpawnElement::waveCount)
    template <class R>
    class RecordBuilder;
    template <class R>
    RecordBuilder<R> defineRecord(std::string name);

    const ComponentType* find(std::type_index type) const;
    const ComponentType* find(std::string_view name) const;
    const std::map<std::string, ComponentType*, std::less<>>& byName() const { return byName_; }

    // Defined record types only (a struct merely mentioned by a field is not found).
    const RecordType* findRecord(std::type_index type) const;
    const RecordType* findRecord(std::string_view name) const;

    // Pluggable enumerations by name (see EnumLookup). Setting one again replaces it.
    void setEnumLookup(std::string name, EnumLookup lookup);
    const EnumLookup* enumLookup(std::string_view name) const;

private:
    friend RecordType& field_detail::recordEntry(std::type_index type);
    ComponentType& entry(std::type_index type, std::string name);
    RecordType& recordEntry(std::type_index type);
    void nameRecord(RecordType& record, std::string name);
    std::map<std::type_index, std::unique_ptr<RecordType>> records_;
    std::map<std::string, RecordType*, std::less<>> recordsByName_;
    std::map<std::type_index, std::unique_ptr<ComponentType>> byType_;
    std::map<std::string, ComponentType*, std::less<>> byName_;
    std::map<std::string, EnumLookup, std::less<>> enumLookups_;
};

template <class T>
class ComponentTypes::Builder : public field_detail::FieldAdders<Builder<T>, T> {
public:
    explicit Builder(ComponentType& type) : type_(type) {}

    Builder& operation(std::string name, void (T::*op)()) {
        type_.operations[std::move(name)] = [op](Component& c, const OperationArg&) {
            (static_cast<T&>(c).*op)();
        };
        return *this;
    }
    template <class A>
    Builder& operation(std::string name, void (T::*op)(A)) {
        using Arg = std::remove_cvref_t<A>;
        type_.operations[std::move(name)] = [op](Component& c, const OperationArg& arg) {
            (static_cast<T&>(c).*op)(convert<Arg>(arg));
        };
        return *this;
    }

    // A value behind a getter and a setter, for components that check what they are given:
    //   .property<float>("size", &Camera::orthographicSize, &Camera::setOrthographicSize)
    // Enumerations take a name table as for fields.
    template <class V, class Getter, class Setter>
    Builder& property(std::string name, Getter getter, Setter setter) {
        return addProperty<V>(std::move(name), getter, setter, {});
    }
    template <class V, class Getter, class Setter>
    Builder& property(std::string name, Getter getter, Setter setter,
                      std::initializer_list<std::pair<const char*, V>> names) {
        auto table = std::make_shared<EnumNames>();
        for (const auto& [n, v] : names) table->emplace_back(n, int(v));
        return addProperty<V>(std::move(name), getter, setter, {std::move(table), {}});
    }
    template <class V, class Getter, class Setter>
    Builder& easeProperty(std::string name, Getter getter, Setter setter) {
        return addProperty<V>(std::move(name), getter, setter, {nullptr, std::string(kEaseLookup)});
    }

    // Marks the field registered last as one that content must wire (see FieldRule): a missing
    // or wrongly typed reference is a content error, so the code may count on it at run time.
    Builder& required(std::string tag = {}, std::string component = {}) {
        if (!type_.fields.empty()) {
            FieldRule& rule = lastAdded_ ? lastAdded_->rule : type_.fields.back().rule;
            rule.required = true;
            rule.tag = std::move(tag);
            rule.component = std::move(component);
        }
        return *this;
    }

    // Copies the fields and operations registered for a base type (define the base first).
    template <class Base>
    requires std::is_base_of_v<Base, T> Builder& inherits() {
        const ComponentType* base = ComponentTypes::instance().find(typeid(Base));
        if (!base) return *this;
        for (const auto& [n, op] : base->operations) type_.operations.try_emplace(n, op);
        for (const Field& f : base->fields)
            if (!type_.field(f.name)) type_.fields.push_back(f);
        return *this;
    }

    ComponentType& type() { return type_; }

private:
    friend class field_detail::FieldAdders<Builder<T>, T>;
    template <class M, class Owner>
    Builder& addField(std::string name, M Owner::*member, const field_detail::EnumSource& src) {
        return addTypedField<M>(std::move(name), member, field_detail::makeType<M>(src));
    }
    template <class M, class Owner>
    Builder& addTypedField(std::string name, M Owner::*member, FieldType type) {
        Field f;
        f.name = std::move(name);
        f.type = std::move(type);
        f.locate = [member](Component& c) -> void* {
            return &(static_cast<Owner&>(static_cast<T&>(c)).*member);
        };
        return addPrepared(std::move(f));
    }
    template <class V, class Getter, class Setter>
    Builder& addProperty(std::string name, Getter getter, Setter setter,
                         const field_detail::EnumSource& src) {
        auto scratch = std::make_shared<V>();
        Field f;
        f.name = std::move(name);
        f.type = field_detail::makeType<V>(src);
        f.locate = [scratch, getter](Component& c) -> void* {
            *scratch = V((static_cast<T&>(c).*getter)());
            return scratch.get();
        };
        f.store = [scratch, setter](Component& c) { (static_cast<T&>(c).*setter)(*scratch); };
        return addPrepared(std::move(f));
    }
    Builder& addPrepared(Field f) {
        for (Field& existing : type_.fields)
            if (existing.name == f.name) {
                existing = std::move(f);
                lastAdded_ = &existing;
                return *this;
            }
        type_.fields.push_back(std::move(f));
        lastAdded_ = &type_.fields.back();
        return *this;
    }
    FieldType* lastType() { return lastAdded_ ? &lastAdded_->type : nullptr; }

    // Lenient conversions: content writes 1 for true and 3 for 3.0.
    template <class Arg>
    static Arg convert(const OperationArg& arg) {
        if (const Arg* exact = std::get_if<Arg>(&arg)) return *exact;
        if constexpr (std::is_arithmetic_v<Arg>) {
            if (auto* b = std::get_if<bool>(&arg)) return Arg(*b);
            if (auto* i = std::get_if<int>(&arg)) return Arg(*i);
            if (auto* f = std::get_if<float>(&arg)) return Arg(*f);
        }
        return Arg{};
    }
    ComponentType& type_;
    Field* lastAdded_ = nullptr;
};

template <class R>
class ComponentTypes::RecordBuilder : public field_detail::FieldAdders<RecordBuilder<R>, R> {
public:
    explicit RecordBuilder(RecordType& type) : type_(type) {}
    RecordType& type() { return type_; }

private:
    friend class field_detail::FieldAdders<RecordBuilder<R>, R>;
    template <class M, class Owner>
    RecordBuilder& addField(std::string name, M Owner::*member,
                            const field_detail::EnumSource& src) {
        return addTypedField<M>(std::move(name), member, field_detail::makeType<M>(src));
    }
    template <class M, class Owner>
    RecordBuilder& addTypedField(std::string name, M Owner::*member, FieldType type) {
        RecordField f;
        f.name = std::move(name);
        f.type = std::move(type);
        f.locate = [member](void* record) -> void* {
            return &(static_cast<Owner&>(*static_cast<R*>(record)).*member);
        };
        for (RecordField& existing : type_.fields)
            if (existing.name == f.name) {
                existing = std::move(f);
                lastAdded_ = &existing;
                return *this;
            }
        type_.fields.push_back(std::move(f));
        lastAdded_ = &type_.fields.back();
        return *this;
    }
    FieldType* lastType() { return lastAdded_ ? &lastAdded_->type : nullptr; }
    RecordType& type_;
    RecordField* lastAdded_ = nullptr;
};

template <class R>
ComponentTypes::RecordBuilder<R> ComponentTypes::defineRecord(std::string name) {
    static_assert(field_detail::kRecordKind<R>,
                  "a record is a default-constructible aggregate struct");
    RecordType& record = recordEntry(typeid(R));
    nameRecord(record, std::move(name));
    return RecordBuilder<R>(record);
}

template <class T>
ComponentTypes::Builder<T> ComponentTypes::define(std::string name) {
    ComponentType& t = entry(typeid(T), std::move(name));
    if (!t.isA) t.isA = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        if (!t.create) t.create = [] { return std::unique_ptr<Component>(new T()); };
    return Builder<T>(t);
}

}  // namespace gl
