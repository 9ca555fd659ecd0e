/*
 * Checked access to parsed JSON: each getter looks a value up, tests its kind and range, and
 * returns it or nothing. Failures are added to one error list under a path such as
 * clips[0].curves[2].keys[1].time, which callers build with join and indexed, and reading can go
 * on. An empty result can mean an absent optional value as well as a reported mistake, so callers
 * choose the fallback themselves.
 */
#include "platform/anim/json_reading.h"

#include "platform/core/log.h"

#include <cfloat>
#include <cmath>

namespace gl::anim_file {

std::string kindName(const Json& value) {
    return value.is_number() ? "a number" : content::jsonKindName(value);
}

std::string join(std::string_view where, std::string_view key) {
    // At the top level there is no parent path, so the key stands alone: "clips" and not ".clips".
    if (where.empty()) return std::string(key);
    return concat(where, ".", key);
}

std::string indexed(std::string_view where, size_t index) {
    return concat(where, "[", index, "]");
}

void JsonReader::problem(std::string_view where, std::string_view what) {
    errors_.push_back({file_, "", std::string(where), std::string(what)});
}

bool JsonReader::object(const Json& value, std::string_view where,
                        std::initializer_list<std::string_view> allowed) {
    if (!value.is_object()) {
        problem(where, concat("expected an object, found ", kindName(value)));
        return false;
    }
    // Unknown keys are reported because a misspelled optional key would otherwise just look
    // absent: "lop" for "loop" would silently leave a clip at the default. They do not make the
    // call fail, so the known keys are still read.
    for (const auto& [key, ignored] : value.items()) {
        bool known = false;
        for (std::string_view a : allowed) known = known || a == key;
        if (!known) problem(join(where, key), "unknown key");
    }
    return true;
}

// The pointer refers into the given object, so it is valid only while that JSON value lives
// unchanged.
const Json* JsonReader::list(const Json& object, std::string_view key, std::string_view where) {
    auto it = object.find(key);
    if (it == object.end()) return nullptr;
    if (!it->is_array()) {
        problem(join(where, key), concat("expected a list, found ", kindName(*it)));
        return nullptr;
    }
    return &*it;
}

std::optional<std::string> JsonReader::string(const Json& object, std::string_view key,
                                              std::string_view where, bool required) {
    auto it = object.find(key);
    if (it == object.end()) {
        // The required flag matters only for an absent key. A wrong kind is reported either way,
        // and that includes an explicit null.
        if (required) problem(join(where, key), "missing");
        return std::nullopt;
    }
    if (!it->is_string()) {
        problem(join(where, key), concat("expected a string, found ", kindName(*it)));
        return std::nullopt;
    }
    return it->get<std::string>();
}

std::optional<bool> JsonReader::boolean(const Json& object, std::string_view key,
                                        std::string_view where) {
    auto it = object.find(key);
    // There is no required flag here: absence is never a problem, and the caller supplies the
    // default.
    if (it == object.end()) return std::nullopt;
    if (!it->is_boolean()) {
        problem(join(where, key), concat("expected true or false, found ", kindName(*it)));
        return std::nullopt;
    }
    return it->get<bool>();
}

std::optional<float> JsonReader::number(const Json& object, std::string_view key,
                                        std::string_view where, bool required, float minimum,
                                        bool exclusive) {
    auto it = object.find(key);
    const std::string at = join(where, key);
    if (it == object.end()) {
        if (required) problem(at, "missing");
        return std::nullopt;
    }
    const std::optional<float> value = finite(*it, at);
    if (!value) return std::nullopt;
    // With minimum 0, a value of 0 passes the inclusive test and fails the exclusive one. The test
    // sees the converted float, so a positive number too small for a float, such as 1e-60, counts
    // as 0.
    if (exclusive ? *value <= minimum : *value < minimum) {
        problem(at, concat(*value, " is out of range (it must be ",
                           exclusive ? "> " : ">= ", minimum, ")"));
        return std::nullopt;
    }
    return value;
}

std::optional<float> JsonReader::finite(const Json& value, std::string_view where) {
    if (!value.is_number()) {
        problem(where, concat("expected a number, found ", kindName(value)));
        return std::nullopt;
    }
    // Whole numbers are accepted too and converted. Reading as double first keeps values beyond
    // float range intact for the check below.
    const double d = value.get<double>();
    // Beyond float range the conversion itself would be undefined.
    if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX)) {
        problem(where, "the number is too large");
        return std::nullopt;
    }
    return float(d);
}

std::optional<Vec3> JsonReader::vec3(const Json& value, std::string_view where) {
    if (!value.is_array() || value.size() != 3) {
        problem(where,
                concat("expected a list of 3 numbers, found ",
                       value.is_array() ? concat("a list of ", value.size()) : kindName(value)));
        return std::nullopt;
    }
    Vec3 out(0.0f);
    // A bad component does not end the loop, so each one is reported at its own index: [1, "a",
    // null] gives problems at [1] and [2], and no vector is returned.
    bool ok = true;
    for (size_t i = 0; i < 3; ++i) {
        const std::optional<float> v = finite(value[i], indexed(where, i));
        if (v)
            out[int(i)] = *v;
        else
            ok = false;
    }
    return ok ? std::optional<Vec3>(out) : std::nullopt;
}

}  // namespace gl::anim_file
