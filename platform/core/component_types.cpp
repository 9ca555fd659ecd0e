#include "platform/core/component_types.h"

#include <cassert>

namespace gl {

ComponentTypes& ComponentTypes::instance() {
    static ComponentTypes types;
    return types;
}

ComponentType& ComponentTypes::entry(std::type_index type, std::string name) {
    auto it = byType_.find(type);
    if (it != byType_.end()) {
        assert(it->second->name == name && "a component type has one name");
        return *it->second;
    }
    auto t = std::make_unique<ComponentType>();
    t->name = name;
    t->type = type;
    ComponentType& ref = *t;
    byName_[name] = &ref;
    byType_.emplace(type, std::move(t));
    return ref;
}

const ComponentType* ComponentTypes::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentTypes::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

}  // namespace gl
