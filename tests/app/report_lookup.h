#pragma once
// Looking things up in a run's JSON report (--report): objects by path, their active flag and a
// component's fields.
#include <nlohmann/json.hpp>

#include <string>

namespace gl::app::test {

// The first object of the report at `path`, or null.
inline const nlohmann::json* objectAt(const nlohmann::json& report, const std::string& path) {
    for (const auto& o : report["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

// Whether the first object at `path` is there and active.
inline bool activeAt(const nlohmann::json& report, const std::string& path) {
    const nlohmann::json* o = objectAt(report, path);
    return o && (*o)["active"].get<bool>();
}

// The fields of the first component of type `type` on an object at `path`, or null.
inline nlohmann::json fieldsOf(const nlohmann::json& report, const std::string& path,
                               const std::string& type) {
    for (const auto& o : report["objects"])
        if (o["path"] == path)
            for (const auto& c : o["components"])
                if (c["type"] == type) return c["fields"];
    return nullptr;
}

}  // namespace gl::app::test
