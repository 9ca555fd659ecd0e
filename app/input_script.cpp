/*
 * Turns a JSON list into timed entries and plays them into the frame's input as loop time passes.
 * Parsing checks the whole list and sorts it by time; poll then walks it with next_, which only
 * moves forward until another parse. A hold leaves its second half in releases_, to be queued by a
 * later poll. World points and interface paths become screen points only when their entry is due,
 * through the two functions set from outside, so setLoopTime and those setters must be called
 * before the poll that relies on them.
 */
#include "app/input_script.h"

#include "platform/core/log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace gl::app {

namespace {
using json = nlohmann::json;

// Fills only the first dims components, so a two-number point keeps the z that out came with. A
// failure part way leaves the components already read in out; parse drops the entry in that case.
bool readPoint(const json& v, int dims, Vec3& out) {
    if (!v.is_array() || int(v.size()) != dims) return false;
    for (int i = 0; i < dims; ++i) {
        if (!v[size_t(i)].is_number()) return false;
        const float f = v[size_t(i)].get<float>();
        // A JSON number can be finite as a double and still too large for a float: 1e39 becomes
        // infinity here and is refused.
        if (!isFinite(f)) return false;
        out[i] = f;
    }
    return true;
}
}  // namespace

bool InputScript::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, error);
}

bool InputScript::parse(const std::string& jsonText, const std::string& fileName,
                        std::string& error) {
    // The false turns exceptions off: bad text comes back as a discarded value, tested next.
    const json doc = json::parse(jsonText, nullptr, false);
    if (doc.is_discarded()) {
        error = fileName + ": not valid JSON";
        return false;
    }
    if (!doc.is_array()) {
        error = fileName + ": expected a list of timed inputs";
        return false;
    }
    // Entries collect in a local list, so a bad one anywhere leaves the script loaded before, and
    // its place in it, as they were.
    std::vector<Entry> entries;
    for (size_t i = 0; i < doc.size(); ++i) {
        const json& j = doc[i];
        auto fail = [&](const std::string& what) {
            error = concat(fileName, ": entry ", i, ": ", what);
            return false;
        };
        if (!j.is_object()) return fail("expected an object");
        if (!j.contains("at") || !j["at"].is_number() || !(j["at"].get<double>() >= 0.0))
            return fail("\"at\" must be a number of seconds >= 0");
        Entry e;
        e.at = j["at"].get<double>();
        // The first key found in this order decides the kind: an entry with both "tap" and "key"
        // is a tap, and its "key" is ignored.
        if (j.contains("tap")) {
            e.kind = Kind::Tap;
            if (!readPoint(j["tap"], 2, e.point)) return fail("\"tap\" must be [x, y]");
        } else if (j.contains("tapWorld")) {
            e.kind = Kind::TapWorld;
            if (!readPoint(j["tapWorld"], 3, e.point))
                return fail("\"tapWorld\" must be [x, y, z]");
        } else if (j.contains("key")) {
            e.kind = Kind::Key;
            if (!j["key"].is_string()) return fail("\"key\" must be a key name");
            e.key = keyFromName(j["key"].get<std::string>());
            if (e.key == Key::Unknown) return fail("unknown key " + j["key"].dump());
        } else if (j.contains("hold")) {
            e.kind = Kind::Hold;
            if (!readPoint(j["hold"], 2, e.point)) return fail("\"hold\" must be [x, y]");
            if (!j.contains("for") || !j["for"].is_number() || !(j["for"].get<double>() >= 0.0))
                return fail("\"hold\" needs \"for\": seconds >= 0");
            e.holdFor = j["for"].get<double>();
        } else if (j.contains("click")) {
            e.kind = Kind::Click;
            if (!j["click"].is_string()) return fail("\"click\" must be an object path");
            e.path = j["click"].get<std::string>();
        } else {
            return fail("needs one of \"tap\", \"tapWorld\", \"key\", \"hold\" or \"click\"");
        }
        entries.push_back(std::move(e));
    }
    // poll stops at the first entry that is not yet due, so the list must be in time order. A
    // stable sort keeps entries with the same "at" in the order of the file.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.at < b.at; });
    entries_ = std::move(entries);
    next_ = 0;
    releases_.clear();
    return true;
}

std::optional<Vec2> InputScript::screenPointOf(const Entry& e) const {
    switch (e.kind) {
        case Kind::Tap:
        case Kind::Hold:
            return Vec2(e.point.x, e.point.y);
        case Kind::TapWorld:
            // With no function set the point counts as not found, and poll skips the entry with a
            // log line.
            return worldToScreen_ ? worldToScreen_(e.point) : std::nullopt;
        case Kind::Click:
            return interfaceCentre_ ? interfaceCentre_(e.path) : std::nullopt;
        case Kind::Key:
            break;
    }
    return std::nullopt;
}

void InputScript::poll(Input& input, uint64_t) {
    const double now = loopSeconds_;
    using T = InputEvent::Type;
    // Releases go out before new presses are read, so a hold stays down until the next poll at
    // least, even with "for" at 0. A hold at 1.0 for 0.5 is pressed by the first poll at or after
    // 1.0 and let go by the first later one at or after 1.5.
    for (auto it = releases_.begin(); it != releases_.end();) {
        if (it->at <= now) {
            input.queue({T::PointerUp, it->position});
            it = releases_.erase(it);
        } else {
            ++it;
        }
    }
    while (next_ < entries_.size() && entries_[next_].at <= now) {
        // The index moves on before the entry is played, so one whose target is not found is
        // dropped, not tried again on the next frame.
        const Entry& e = entries_[next_++];
        if (e.kind == Kind::Key) {
            input.queue({T::KeyDown, {}, 0, e.key});
            input.queue({T::KeyUp, {}, 0, e.key});
            continue;
        }
        const std::optional<Vec2> p = screenPointOf(e);
        if (!p) {
            logLine(concat("Scripted input at ", e.at, " s skipped: ",
                           e.kind == Kind::Click ? "no interface object " + e.path
                                                 : std::string("no camera shows that point")));
            continue;
        }
        input.queue({T::PointerMove, *p});
        input.queue({T::PointerDown, *p});
        // The release time counts from the entry's own "at", not from the frame that pressed it,
        // so a late frame shortens the hold instead of shifting its end.
        if (e.kind == Kind::Hold)
            releases_.push_back({e.at + e.holdFor, *p});
        else
            input.queue({T::PointerUp, *p});
    }
}

}  // namespace gl::app
