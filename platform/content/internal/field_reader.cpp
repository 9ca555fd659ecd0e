/*
 * Checks a JSON value against a field's declared type and turns it into a FieldValue that can be
 * applied later. readField switches on the field kind and hands enumerations, layer masks, events
 * and records to helpers; lists and records come back to readField for their parts, extending the
 * label so that an error names the exact spot. References are resolved through the callbacks in
 * ReadContext to node and component indices, not to live objects. Whenever readField returns
 * nullopt, at least one error has been added to the context, and lists, events and records go on
 * past a bad part to report the others too.
 */
#include "platform/content/internal/field_reader.h"

#include "platform/content/json_file.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace gl::content {

namespace {

using json = Json;

std::string wrongType(const char* expected, const json& found) {
    return std::string("wrong type: expected ") + expected + ", found " + jsonKindName(found);
}

// Accepts whole numbers however they are written: 3 and 3.0 pass, 3.5 does not. `out` may be set
// even when the result is false, so use it only on true. A double holds every 32-bit integer
// exactly, which lets callers compare against int and uint32_t limits before casting.
bool isIntegral(const json& v, double& out) {
    if (v.is_number_integer() || v.is_number_unsigned()) {
        out = v.get<double>();
        return true;
    }
    if (v.is_number_float()) {
        out = v.get<double>();
        return std::isfinite(out) && std::floor(out) == out;
    }
    return false;
}

// A list of exactly `count` finite numbers that fit a float.
bool readFloats(const json& v, size_t count, float* out) {
    // The size test keeps v[i] in bounds and lets a caller try one length and then another. It
    // reports nothing; the caller words the error.
    if (!v.is_array() || v.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!v[i].is_number()) return false;
        const double d = v[i].get<double>();
        // Checked before the cast: 1e39 is a finite double but does not fit a float.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
        out[i] = float(d);
    }
    return true;
}

// Nine significant digits are enough to tell any two floats apart.
std::string numberText(double d) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", d);
    return text;
}

// An infinite bound means no limit on that side, so a range from 0 up reads "at least 0" and one
// from 0 to 1 reads "from 0 to 1".
std::string rangeText(const NumberRange& range) {
    if (range.minimum == -std::numeric_limits<double>::infinity())
        return "at most " + numberText(range.maximum);
    if (range.maximum == std::numeric_limits<double>::infinity())
        return "at least " + numberText(range.minimum);
    return "from " + numberText(range.minimum) + " to " + numberText(range.maximum);
}

// Reports a number outside the field's range; true when every number is inside it.
bool inRange(const FieldType& type, const double* numbers, size_t count, const ReadContext& ctx,
             const std::string& label) {
    // Stops at the first number outside the range, so a vector with several bad components gives
    // one error.
    for (size_t i = 0; i < count; ++i) {
        if (type.range.contains(numbers[i])) continue;
        ctx.error(label, "out of range: " + numberText(numbers[i]) + " (allowed " +
                             rangeText(type.range) + ")");
        return false;
    }
    return true;
}

// Returns -1 for a character that is not a hex digit, which parseColor tests before using the
// value.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The field's own table is final: a name missing from it is not looked up in the registered
// lookup. The comparison is exact, including case.
std::optional<int> enumFromName(const FieldType& type, std::string_view name) {
    if (type.enumNames) {
        for (const auto& [n, v] : *type.enumNames)
            if (n == name) return v;
        return std::nullopt;
    }
    if (const EnumLookup* lookup = ComponentTypes::instance().enumLookup(type.enumLookup))
        if (lookup->fromName) return lookup->fromName(name);
    return std::nullopt;
}

// Ends an error message with the valid names, as in " (one of A B)". A registered lookup offers no
// list here, so its fields get an empty string.
std::string enumChoices(const FieldType& type) {
    if (!type.enumNames) return "";
    std::string out = " (one of";
    for (const auto& entry : *type.enumNames) out += " " + entry.first;
    return out + ")";
}

std::optional<FieldValue> readEnum(const json& v, const FieldType& type, const ReadContext& ctx,
                                   const std::string& label) {
    const bool hasLookup = !type.enumLookup.empty();
    // Checked before the value itself, so a field whose lookup is not registered is refused even
    // when the content gives a number.
    if (!type.enumNames && hasLookup && !ComponentTypes::instance().enumLookup(type.enumLookup)) {
        ctx.error(label, "no names are registered for " + type.enumLookup);
        return std::nullopt;
    }
    if (v.is_string()) {
        const std::string name = v.get<std::string>();
        if (auto value = enumFromName(type, name)) return makeValue(*value);
        ctx.error(label, "unknown name \"" + name + "\"" + enumChoices(type));
        return std::nullopt;
    }
    double d = 0;
    // The limits are tested before the cast because converting an out-of-range double to int is
    // undefined. An integer beyond them falls through to the wrong-type error at the end.
    if (isIntegral(v, d) && d >= std::numeric_limits<int>::min() &&
        d <= std::numeric_limits<int>::max()) {
        const int value = int(d);
        // With a name table, a number must match one of its entries. Without one there is nothing
        // to check against, and any int is accepted.
        if (type.enumNames) {
            for (const auto& entry : *type.enumNames)
                if (entry.second == value) return makeValue(value);
            ctx.error(label, "no name has the value " + std::to_string(value) + enumChoices(type));
            return std::nullopt;
        }
        return makeValue(value);
    }
    ctx.error(label, wrongType("a name", v));
    return std::nullopt;
}

std::optional<FieldValue> readLayerMask(const json& v, const ReadContext& ctx,
                                        const std::string& label) {
    double d = 0;
    if (isIntegral(v, d)) {
        // Guards the cast to uint32_t below, which is undefined for a negative or too large
        // double.
        if (d < 0 || d > double(kAllLayers)) {
            ctx.error(label, "layer mask out of range 0..4294967295");
            return std::nullopt;
        }
        return makeValue(uint32_t(d));
    }
    // "Everything" has this meaning only as the whole value; inside a list it is looked up like
    // any other layer name.
    if (v.is_string() && v.get<std::string>() == "Everything") return makeValue(kAllLayers);
    if (!v.is_array() && !v.is_string()) {
        ctx.error(label, wrongType("a list of layer names or a number", v));
        return std::nullopt;
    }
    // A single string is treated as a list of one name. An empty list is valid and gives mask 0.
    const size_t count = v.is_string() ? 1 : v.size();
    uint32_t mask = 0;
    bool ok = true;
    for (size_t i = 0; i < count; ++i) {
        const json& n = v.is_string() ? v : v[i];
        if (!n.is_string()) {
            ctx.error(label, wrongType("a layer name", n));
            // Goes on after a bad entry so that every wrong name is reported in one pass; the mask
            // is then refused as a whole.
            ok = false;
            continue;
        }
        const int layer = ctx.layers.nameToLayer(n.get<std::string>());
        if (layer < 0) {
            ctx.error(label, "unknown layer \"" + n.get<std::string>() + "\"");
            ok = false;
            continue;
        }
        // Layers 0 and 3 give 1 | 8 = 9. The unsigned 1u keeps the shift to bit 31 well defined,
        // and naming a layer twice changes nothing.
        mask |= 1u << layer;
    }
    if (!ok) return std::nullopt;
    return makeValue(mask);
}

// Reads a list of calls, each naming an object, a component on it and an operation. Null means an
// event with no calls. One bad call refuses the whole event, but the remaining calls are still
// checked.
std::optional<FieldValue> readEvent(const json& v, const ReadContext& ctx,
                                    const std::string& label) {
    if (v.is_null()) return makeValue(EventPlan{});
    if (!v.is_array()) {
        ctx.error(label, wrongType("a list of calls", v));
        return std::nullopt;
    }
    EventPlan plan;
    bool ok = true;
    for (size_t i = 0; i < v.size(); ++i) {
        const json& call = v[i];
        // For label "calls", the third entry is reported as "calls[2]", and a problem in one of
        // its keys as "calls[2].operation".
        const std::string at = label + "[" + std::to_string(i) + "]";
        if (!call.is_object()) {
            ctx.error(at, wrongType("a call {object, component, operation}", call));
            ok = false;
            continue;
        }
        // Tracks this call alone, so that several problems in it can be reported before it is
        // dropped; `ok` covers the whole list.
        bool callOk = true;
        for (const auto& [key, value] : call.items()) {
            if (key == "object" || key == "component" || key == "operation" || key == "argument")
                continue;
            ctx.error(at, "unknown key \"" + key + "\"");
            callOk = false;
        }
        // Reads one required string and tells a missing key apart from one of the wrong type.
        const auto text = [&](const char* key) -> std::optional<std::string> {
            auto it = call.find(key);
            if (it == call.end() || !it->is_string()) {
                ctx.error(at + "." + key,
                          it == call.end() ? std::string("missing") : wrongType("a string", *it));
                return std::nullopt;
            }
            return it->get<std::string>();
        };
        auto objectPath = text("object");
        auto component = text("component");
        auto operation = text("operation");
        // All three are read before this test so that each missing one gets its own error. The
        // lookups below need all of them, so the call stops here.
        if (!objectPath || !component || !operation) {
            ok = false;
            continue;
        }
        EventCallPlan out;
        out.node = ctx.findNode(*objectPath);
        if (out.node < 0) {
            ctx.error(at + ".object", "broken reference: no object \"" + *objectPath + "\"");
            callOk = false;
        }
        const ComponentType* type = ComponentTypes::instance().find(*component);
        if (!type) {
            ctx.error(at + ".component", "unknown component \"" + *component + "\"");
            callOk = false;
        } else {
            // Skipped when the object was not found, since a missing component would only repeat
            // that error. The null type makes findComponent search by registered name.
            if (out.node >= 0 && ctx.findComponent(out.node, nullptr, *component) < 0) {
                ctx.error(at + ".component",
                          "broken reference: \"" + *objectPath + "\" has no " + *component);
                callOk = false;
            }
            // Checked against the component type and not the object, so a wrong operation is
            // reported even if the object reference is broken.
            if (!type->operation(*operation)) {
                ctx.error(at + ".operation",
                          "unknown operation \"" + *operation + "\" of " + *component);
                callOk = false;
            }
        }
        // The order of the tests picks the stored type: 5 becomes an int, while 5.0 and 2.5 become
        // floats. An integer outside the int range can still be taken as a float. A null argument
        // counts the same as none.
        if (auto arg = call.find("argument"); arg != call.end()) {
            if (arg->is_boolean()) {
                out.argument = arg->get<bool>();
            } else if ((arg->is_number_integer() || arg->is_number_unsigned()) &&
                       arg->get<double>() >= std::numeric_limits<int>::min() &&
                       arg->get<double>() <= std::numeric_limits<int>::max()) {
                out.argument = arg->get<int>();
            } else if (arg->is_number() && std::isfinite(arg->get<double>()) &&
                       std::fabs(arg->get<double>()) <= std::numeric_limits<float>::max()) {
                out.argument = arg->get<float>();
            } else if (arg->is_string()) {
                out.argument = arg->get<std::string>();
            } else if (!arg->is_null()) {
                ctx.error(at + ".argument", wrongType("a boolean, number or string", *arg));
                callOk = false;
            }
        }
        if (!callOk) {
            ok = false;
            continue;
        }
        out.component = *component;
        out.operation = *operation;
        plan.push_back(std::move(out));
    }
    if (!ok) return std::nullopt;
    return makeValue(std::move(plan));
}

// Reads an object whose keys are member names. Members the content leaves out are not added to the
// result, so whoever applies it can tell "not given" from "given".
std::optional<FieldValue> readRecord(const json& v, const FieldType& type, const ReadContext& ctx,
                                     const std::string& label) {
    const RecordType* record = type.record;
    if (!record || !record->defined()) {
        ctx.error(label, "the record type of this field is not registered");
        return std::nullopt;
    }
    if (!v.is_object()) {
        ctx.error(label, "wrong type: expected an object of " + record->name + " fields, found " +
                             jsonKindName(v));
        return std::nullopt;
    }
    RecordValue out;
    bool ok = true;
    for (const auto& [key, value] : v.items()) {
        const std::string at = label + "." + key;
        // Keys are matched against the registered members, so a misspelled name is an error and
        // not silently ignored.
        const RecordField* member = record->field(key);
        if (!member) {
            ctx.error(at, "unknown field \"" + key + "\" of " + record->name);
            ok = false;
            continue;
        }
        auto read = readField(value, member->type, ctx, at);
        if (!read) {
            ok = false;
            continue;
        }
        // The two lists run in parallel: values[i] belongs to fields[i], so always push to both.
        // The stored pointer refers to the registered record type, which must outlive the value.
        out.fields.push_back(member);
        out.values.push_back(std::move(*read));
    }
    if (!ok) return std::nullopt;
    return makeValue(std::move(out));
}

}  // namespace

std::optional<Color> parseColor(const json& v) {
    // Alpha starts at 1, so a color given with three components is opaque.
    float c[4] = {0, 0, 0, 1};
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Components in a list are not limited to 0..1; they only have to be finite and fit a
        // float.
        if (!readFloats(v, v.size(), c)) return std::nullopt;
        return Color{c[0], c[1], c[2], c[3]};
    }
    if (!v.is_string()) return std::nullopt;
    const std::string s = v.get<std::string>();
    // Seven characters are '#' and three pairs, nine add the alpha pair. This also keeps s[i + 1]
    // in bounds in the loop below.
    if (s.size() != 7 && s.size() != 9) return std::nullopt;
    if (s[0] != '#') return std::nullopt;
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        const int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Scales a pair from 0..255 to 0..1: in "#ff8000", "80" is 8 * 16 + 0 = 128, about 0.502,
        // and the whole color is (1, 0.502, 0, 1).
        c[k] = float(hi * 16 + lo) / 255.0f;
    }
    return Color{c[0], c[1], c[2], c[3]};
}

// `label` is the path to the value inside the object's field and only serves error messages. A
// nested value extends it, as in "waves[1].count".
std::optional<FieldValue> readField(const json& v, const FieldType& type, const ReadContext& ctx,
                                    const std::string& label) {
    switch (type.kind) {
        case FieldKind::Int: {
            double d = 0;
            if (!isIntegral(v, d)) {
                ctx.error(label, wrongType("an integer", v));
                return std::nullopt;
            }
            // The field's own range first: it says what the field takes.
            if (!inRange(type, &d, 1, ctx, label)) return std::nullopt;
            // Still needed after the range check, because a field without a narrower range lets
            // through numbers that the cast to int cannot hold.
            if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
                ctx.error(label, "integer out of range");
                return std::nullopt;
            }
            return makeValue(int(d));
        }
        case FieldKind::Float:
        case FieldKind::Double: {
            if (!v.is_number()) {
                ctx.error(label, wrongType("a number", v));
                return std::nullopt;
            }
            const double d = v.get<double>();
            if (!std::isfinite(d)) {
                ctx.error(label, "not a finite number");
                return std::nullopt;
            }
            // The range is tested on the double as written, before any rounding to float.
            if (!inRange(type, &d, 1, ctx, label)) return std::nullopt;
            // Without this test a number such as 1e39 would not fit the float made below; a Double
            // field takes it.
            if (type.kind == FieldKind::Float && std::fabs(d) > std::numeric_limits<float>::max()) {
                ctx.error(label, "number out of range for a float");
                return std::nullopt;
            }
            if (type.kind == FieldKind::Double) return makeValue(d);
            return makeValue(float(d));
        }
        case FieldKind::Bool:
            if (!v.is_boolean()) {
                ctx.error(label, wrongType("true or false", v));
                return std::nullopt;
            }
            return makeValue(v.get<bool>());
        case FieldKind::String:
            if (!v.is_string()) {
                ctx.error(label, wrongType("a string", v));
                return std::nullopt;
            }
            return makeValue(v.get<std::string>());
        case FieldKind::Vec2:
        case FieldKind::Vec3:
        case FieldKind::Vec4: {
            const size_t n = type.kind == FieldKind::Vec2   ? 2
                             : type.kind == FieldKind::Vec3 ? 3
                                                            : 4;
            float f[4] = {0, 0, 0, 0};
            if (!readFloats(v, n, f)) {
                const char* expected = n == 2   ? "a list of 2 numbers"
                                       : n == 3 ? "a list of 3 numbers"
                                                : "a list of 4 numbers";
                ctx.error(label, wrongType(expected, v));
                return std::nullopt;
            }
            const double numbers[4] = {f[0], f[1], f[2], f[3]};
            if (!inRange(type, numbers, n, ctx, label)) return std::nullopt;
            // All three vector kinds travel as a Vec4 with the unused components left at 0, so a
            // Vec2 [3, 4] becomes (3, 4, 0, 0).
            return makeValue(Vec4(f[0], f[1], f[2], f[3]));
        }
        case FieldKind::Quat: {
            float f[4] = {0, 0, 0, 0};
            // The length of the list decides the meaning: three numbers are Euler degrees, four
            // are a quaternion. A list of the wrong length fails before `f` is written, so the
            // second try starts clean.
            if (readFloats(v, 3, f)) return makeValue(quatFromEuler(Vec3(f[0], f[1], f[2])));
            if (readFloats(v, 4, f)) {
                // Content lists x, y, z, w, while the Quat constructor takes w first.
                const Quat q(f[3], f[0], f[1], f[2]);
                const float length = glm::length(q);
                // Written as a negated comparison so that a NaN length is refused as well. Other
                // lengths are normalized: [0, 0, 0, 2] has length 2 and becomes the identity with
                // w = 1.
                if (!(length > 1e-6f)) {
                    ctx.error(label, "a rotation of zero length");
                    return std::nullopt;
                }
                return makeValue(q / length);
            }
            ctx.error(label, wrongType("Euler degrees [x, y, z] or a quaternion [x, y, z, w]", v));
            return std::nullopt;
        }
        case FieldKind::Color:
            // parseColor reports nothing itself, so every malformed color ends in the one message
            // below.
            if (auto c = parseColor(v)) return makeValue(*c);
            ctx.error(label, wrongType("[r, g, b], [r, g, b, a] or \"#rrggbb[aa]\"", v));
            return std::nullopt;
        case FieldKind::Enum:
            return readEnum(v, type, ctx, label);
        case FieldKind::LayerMask:
            return readLayerMask(v, ctx, label);
        case FieldKind::ObjectRef: {
            if (v.is_null()) return makeValue(NodeLink{});
            if (!v.is_string()) {
                ctx.error(label, wrongType("an object path", v));
                return std::nullopt;
            }
            const std::string path = v.get<std::string>();
            // An empty path means the same as null: a deliberately unset reference, not a broken
            // one.
            if (path.empty()) return makeValue(NodeLink{});
            const int node = ctx.findNode(path);
            if (node < 0) {
                ctx.error(label, "broken reference: no object \"" + path + "\"");
                return std::nullopt;
            }
            // Stores the index of the node in the plan, which is all that is known while the file
            // is still being read.
            return makeValue(NodeLink{node});
        }
        case FieldKind::ComponentRef: {
            if (v.is_null()) return makeValue(ComponentLink{});
            if (!v.is_string()) {
                ctx.error(label, wrongType("an object path", v));
                return std::nullopt;
            }
            const std::string path = v.get<std::string>();
            if (path.empty()) return makeValue(ComponentLink{});
            const int node = ctx.findNode(path);
            if (node < 0) {
                ctx.error(label, "broken reference: no object \"" + path + "\"");
                return std::nullopt;
            }
            // The empty name makes the search go by the field's component type. If the object has
            // several that match, the first one is taken.
            const int component = ctx.findComponent(node, &type, {});
            if (component < 0) {
                const ComponentType* wanted = ComponentTypes::instance().find(type.componentType);
                // Picks the best name for the message: the registered one, then the name kept with
                // the field, then a general phrase.
                const std::string wantedName =
                    wanted ? wanted->name
                           : (type.componentTypeName.empty() ? std::string("such component")
                                                             : type.componentTypeName);
                ctx.error(label, "broken reference: \"" + path + "\" has no " + wantedName);
                return std::nullopt;
            }
            return makeValue(ComponentLink{node, component});
        }
        case FieldKind::Template: {
            if (v.is_null()) return makeValue(TemplateRef{});
            if (!v.is_string()) {
                ctx.error(label, wrongType("a template name", v));
                return std::nullopt;
            }
            const std::string name = v.get<std::string>();
            // An empty name is allowed and means no template; only a real name has to exist.
            if (!name.empty() && !ctx.templateExists(name)) {
                ctx.error(label, "unknown template \"" + name + "\"");
                return std::nullopt;
            }
            return makeValue(TemplateRef{name});
        }
        case FieldKind::Event:
            return readEvent(v, ctx, label);
        case FieldKind::List: {
            if (!v.is_array()) {
                ctx.error(label, wrongType("a list", v));
                return std::nullopt;
            }
            FieldList list;
            list.reserve(v.size());
            bool ok = true;
            for (size_t i = 0; i < v.size(); ++i) {
                // List fields must have `element` set, as it is dereferenced here. Every element
                // is read even after a failure, so one pass reports all bad ones, and then the
                // list is refused whole.
                auto item =
                    readField(v[i], *type.element, ctx, label + "[" + std::to_string(i) + "]");
                if (item)
                    list.push_back(std::move(*item));
                else
                    ok = false;
            }
            if (!ok) return std::nullopt;
            return makeValue(std::move(list));
        }
        case FieldKind::Record:
            return readRecord(v, type, ctx, label);
    }
    // Every case above returns, so this is reached only by a kind the switch does not handle.
    ctx.error(label, "unsupported field kind");
    return std::nullopt;
}

}  // namespace gl::content
