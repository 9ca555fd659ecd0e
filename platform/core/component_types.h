#pragma once
// The registry of component types: each type once, under its name, with the public operations
// that can be called by name (scheduled calls, content-bound events, button clicks, animation
// events). The content layer adds field descriptions and factories on top of this.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>

namespace gl {

class Component;

// The optional argument of an operation called by name.
using OperationArg = std::variant<std::monostate, bool, int, float, std::string>;
using Operation = std::function<void(Component&, const OperationArg&)>;

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::map<std::string, Operation, std::less<>> operations;

    const Operation* operation(std::string_view opName) const {
        auto it = operations.find(opName);
        return it == operations.end() ? nullptr : &it->second;
    }
};

class ComponentTypes {
public:
    static ComponentTypes& instance();

    // Defines T under `name`, or returns the existing definition (defining twice is harmless).
    template <class T>
    class Builder;
    template <class T>
    Builder<T> define(std::string name);

    const ComponentType* find(std::type_index type) const;
    const ComponentType* find(std::string_view name) const;
    const std::map<std::string, ComponentType*, std::less<>>& byName() const { return byName_; }

private:
    ComponentType& entry(std::type_index type, std::string name);
    std::map<std::type_index, std::unique_ptr<ComponentType>> byType_;
    std::map<std::string, ComponentType*, std::less<>> byName_;
};

template <class T>
class ComponentTypes::Builder {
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
    ComponentType& type() { return type_; }

private:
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
};

template <class T>
ComponentTypes::Builder<T> ComponentTypes::define(std::string name) {
    ComponentType& t = entry(typeid(T), std::move(name));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        if (!t.create) t.create = [] { return std::unique_ptr<Component>(new T()); };
    return Builder<T>(t);
}

}  // namespace gl
