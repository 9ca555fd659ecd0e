#include "app/state_hash.h"

#include "platform/content/field_dump.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <functional>

namespace gl::app {

namespace {

using json = nlohmann::json;

// FNV-1a, 64 bits: simple, and the same on every machine.
constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

void mix(uint64_t& hash, const std::string& text) {
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= kFnvPrime;
    }
}

json vectorJson(const Vec3& v) {
    return {v.x, v.y, v.z};
}

// The object's own state, children apart; numbers go through the JSON writer, which prints the
// shortest text that reads back to the same float.
json objectState(const SceneObject& o) {
    const Transform& t = o.transform();
    const Quat& q = t.localRotation();
    json components = json::array();
    for (const auto& c : o.components()) {
        if (!c->registry()) continue;  // destroyed this frame
        components.push_back({std::string(c->typeName()), c->enabled(), componentFieldsJson(*c)});
    }
    return {objectPath(o),
            o.activeSelf(),
            vectorJson(t.localPosition()),
            {q.x, q.y, q.z, q.w},
            vectorJson(t.localScale()),
            std::move(components)};
}

}  // namespace

uint64_t stateHash(Engine& engine) {
    uint64_t hash = kFnvOffset;
    std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
        mix(hash, objectState(o).dump(-1, ' ', false, json::error_handler_t::replace));
        for (const SceneObject* child : o.children()) walk(*child);
    };
    for (const SceneObject* root : engine.scene().roots()) walk(*root);
    return hash;
}

std::string stateHashText(Engine& engine) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(stateHash(engine)));
    return text;
}

}  // namespace gl::app
