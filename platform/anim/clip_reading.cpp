/*
 * Builds animation clips from parsed JSON, taking nearly every value through the JsonReader, which
 * notes a problem and lets reading go on, so one pass can report many mistakes. readClips fixes a
 * clip's length first, because readCurves and readEvents check their times against it. Faulty
 * curves, events and clips are mostly kept, so a returned clip is fit for use only if the reader
 * noted no problem. Operation names are looked up in ComponentTypes, so the component types must
 * be registered before clips are read.
 */
#include "platform/anim/clip_reading.h"

#include "platform/core/component_types.h"
#include "platform/core/log.h"

#include <cfloat>
#include <climits>
#include <set>
#include <utility>

namespace gl::anim_file {

namespace {

// The match is case-sensitive. The error text in readCurves lists the same three names, so a new
// property has to be added in both places.
std::optional<AnimatedProperty> propertyFromName(std::string_view name) {
    if (name == "position") return AnimatedProperty::LocalPosition;
    if (name == "euler") return AnimatedProperty::LocalEulerAngles;
    if (name == "scale") return AnimatedProperty::LocalScale;
    return std::nullopt;
}

// An event names no component type, so an operation counts as known as soon as one registered type
// has it. Whether the animated object carries such a component is not checked here.
bool anyTypeHasOperation(std::string_view operation) {
    for (const auto& [name, type] : ComponentTypes::instance().byName())
        if (type->operation(operation)) return true;
    return false;
}

// A key lies on the clip: before 0 or after its end it could never be reached.
void readKeys(JsonReader& r, const Json& keys, const std::string& where, float length,
              KeyframeTrack& track) {
    if (keys.empty()) r.problem(where, "no keys");
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string at = indexed(where, i);
        // Only a value that is not an object is skipped; unknown keys are reported, but the key is
        // still read.
        if (!r.object(keys[i], at, {"time", "value"})) continue;
        const std::optional<float> time = r.number(keys[i], "time", at, true, 0.0f);
        std::optional<Vec3> value;
        if (auto v = keys[i].find("value"); v != keys[i].end())
            value = r.vec3(*v, join(at, "value"));
        else
            r.problem(join(at, "value"), "missing");
        // Only a key with both parts enters the track, so the order check below compares with the
        // last complete key.
        if (!time || !value) continue;
        // The end itself is allowed: on a clip of 2 s a key at 2 passes and one at 2.1 is
        // reported.
        if (*time > length)
            r.problem(join(at, "time"),
                      concat(*time, " s lies after the end of the clip (", length, " s)"));
        // Equal times pass. A key out of order is reported but still added, so times 0, 2, 1, 1.5
        // give one problem, for the 1; the 1.5 is then compared with that 1.
        if (!track.keys.empty() && *time < track.keys.back().time)
            r.problem(join(at, "time"), concat(*time, " s comes before the key ahead of it (",
                                               track.keys.back().time, " s)"));
        track.keys.push_back({*time, *value});
    }
}

void readCurves(JsonReader& r, const Json& clip, const std::string& where, AnimationClip& out) {
    const Json* curves = r.list(clip, "curves", where);
    // Null means either no list, which is allowed and leaves the clip without curves, or a value
    // of the wrong kind, which the reader has already reported.
    if (!curves) return;
    std::set<std::pair<std::string, AnimatedProperty>> seen;
    for (size_t i = 0; i < curves->size(); ++i) {
        const Json& c = (*curves)[i];
        const std::string at = indexed(join(where, "curves"), i);
        if (!r.object(c, at, {"path", "property", "interpolation", "keys"})) continue;
        TransformCurve curve;
        curve.path = r.string(c, "path", at, false).value_or("");
        const std::optional<std::string> property = r.string(c, "property", at, true);
        // Stays true only for a recognised property. Otherwise the curve still has its initial
        // property, and entering that in the seen set could report a duplicate that the file does
        // not contain.
        bool ok = property.has_value();
        if (property) {
            if (auto p = propertyFromName(*property)) {
                curve.property = *p;
            } else {
                r.problem(join(at, "property"),
                          concat("\"", *property, "\" is not one of position, euler, scale"));
                ok = false;
            }
        }
        // An absent name and "linear" both leave the track's interpolation as constructed, so
        // "linear" relies on that initial value.
        if (auto name = r.string(c, "interpolation", at, false)) {
            if (*name == "smooth")
                curve.track.interpolation = Interpolation::Smooth;
            else if (*name != "linear")
                r.problem(join(at, "interpolation"),
                          concat("\"", *name, "\" is not one of linear, smooth"));
        }
        // The reader returns null for a missing list as well as for a wrong kind but reports only
        // the latter, so the missing one is reported here.
        if (const Json* keys = r.list(c, "keys", at))
            readKeys(r, *keys, join(at, "keys"), out.length, curve.track);
        else if (!c.contains("keys"))
            r.problem(join(at, "keys"), "missing");
        // Two curves on one value: only the later would show, which is never what was meant.
        if (ok && !seen.emplace(curve.path, curve.property).second)
            r.problem(at, concat("a second ", *property, " curve for \"", curve.path, "\""));
        out.curves.push_back(std::move(curve));
    }
}

std::optional<OperationArg> readArgument(JsonReader& r, const Json& value,
                                         const std::string& where) {
    if (value.is_null()) return OperationArg{};
    if (value.is_boolean()) return OperationArg{value.get<bool>()};
    if (value.is_string()) return OperationArg{value.get<std::string>()};
    if (value.is_number_integer() || value.is_number_unsigned()) {
        // The two number kinds are tested apart because an unsigned value above the int64_t range
        // would wrap when read as signed: 18446744073709551615 would turn into -1 and pass. As it
        // is, 2147483647 fits and 2147483648 is reported.
        const bool fits = value.is_number_unsigned()
                              ? value.get<uint64_t>() <= uint64_t(INT_MAX)
                              : value.get<int64_t>() >= INT_MIN && value.get<int64_t>() <= INT_MAX;
        if (!fits) {
            r.problem(where, "the whole number does not fit a 32-bit integer");
            return std::nullopt;
        }
        return OperationArg{int(value.get<int64_t>())};
    }
    // This has to follow the whole-number branch, since is_number is true for those too. So 2
    // becomes an int argument and 2.0 a float one.
    if (value.is_number()) {
        if (auto f = r.finite(value, where)) return OperationArg{*f};
        return std::nullopt;
    }
    r.problem(where, concat("expected a boolean, number or string, found ", kindName(value)));
    return std::nullopt;
}

void readEvents(JsonReader& r, const Json& clip, const std::string& where, AnimationClip& out) {
    const Json* events = r.list(clip, "events", where);
    if (!events) return;
    // Unlike keys, events are not checked for order; they stay in the order of the file.
    for (size_t i = 0; i < events->size(); ++i) {
        const Json& e = (*events)[i];
        const std::string at = indexed(join(where, "events"), i);
        if (!r.object(e, at, {"time", "operation", "argument"})) continue;
        AnimationEvent event;
        // After a bad time the event keeps its initial time and is still read to the end, so that
        // mistakes in its operation and argument are reported in the same pass.
        if (auto time = r.number(e, "time", at, true, 0.0f)) {
            event.time = *time;
            if (*time > out.length)
                r.problem(join(at, "time"),
                          concat(*time, " s lies after the end of the clip (", out.length, " s)"));
        }
        if (auto op = r.string(e, "operation", at, true)) {
            event.operation = *op;
            if (op->empty())
                r.problem(join(at, "operation"), "empty");
            else if (!anyTypeHasOperation(*op))
                r.problem(join(at, "operation"),
                          concat("no component type has an operation \"", *op, "\""));
        }
        if (auto a = e.find("argument"); a != e.end())
            if (auto arg = readArgument(r, *a, join(at, "argument"))) event.argument = *arg;
        out.events.push_back(std::move(event));
    }
}

}  // namespace

ClipsByName readClips(JsonReader& r, const Json& document) {
    ClipsByName out;
    const Json* clips = r.list(document, "clips", "");
    if (!clips) return out;
    for (size_t i = 0; i < clips->size(); ++i) {
        const Json& c = (*clips)[i];
        const std::string at = indexed("clips", i);
        if (!r.object(c, at, {"name", "length", "loop", "curves", "events"})) continue;
        auto clip = std::make_shared<AnimationClip>();
        const std::optional<std::string> name = r.string(c, "name", at, true);
        // A missing name has been reported by the reader already; an empty one is a valid string
        // to it and needs this check.
        if (name && name->empty()) r.problem(join(at, "name"), "empty");
        if (name) clip->name = *name;
        // Without a usable length the keys and events cannot be checked against it; the
        // largest float keeps them from being reported twice.
        clip->length = r.number(c, "length", at, true, 0.0f, true).value_or(FLT_MAX);
        clip->loop = r.boolean(c, "loop", at).value_or(false);
        readCurves(r, c, at, *clip);
        readEvents(r, c, at, *clip);
        // The first clip of a name stays, as emplace does not replace an entry. A clip without a
        // usable name has been checked like the others but is dropped here.
        if (name && !name->empty() && !out.emplace(*name, std::move(clip)).second)
            r.problem(join(at, "name"), concat("a second clip named \"", *name, "\""));
    }
    return out;
}

}  // namespace gl::anim_file
