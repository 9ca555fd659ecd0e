/*
 * Turns a window placement into a small JSON file and back. loadWindowState() reads the text under
 * a size limit and parseWindowState() checks it field by field; the first problem rejects the
 * whole file, so a half-filled placement is never returned. Problems are worded to follow the
 * file's name in the log line.
 */
#include "app/window_state.h"

#include "platform/core/log.h"
#include "platform/services/atomic_file.h"
#include "platform/services/small_file.h"

#include <nlohmann/json.hpp>

namespace gl::app {

namespace {

// A few dozen bytes are a placement; more is not one.
constexpr size_t kMaxWindowStateBytes = 4096;

// Both bounds are allowed, and `out` is written only on success. With 1..16384, a width of 16384
// passes and 0 gives "width" 0 is outside 1..16384.
bool readInt(const nlohmann::json& j, const char* key, int low, int high, int& out,
             std::string& problem) {
    const auto it = j.find(key);
    // 800.0 is refused as well, since JSON numbers with a fraction part are parsed as floating
    // point.
    if (it == j.end() || !it->is_number_integer()) {
        problem = concat("\"", key, "\" is not a whole number");
        return false;
    }
    // Held in 64 bits until the range check is done: 3000000000 would not fit the int it is
    // narrowed to below.
    const auto value = it->get<int64_t>();
    if (value < low || value > high) {
        problem = concat("\"", key, "\" ", value, " is outside ", low, "..", high);
        return false;
    }
    out = int(value);
    return true;
}

}  // namespace

std::optional<WindowPlacement> parseWindowState(const std::string& text, std::string& problem) {
    // With exceptions off, malformed text comes back as a discarded value.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        problem = "is not JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        problem = "is not a JSON object";
        return std::nullopt;
    }
    WindowPlacement p;
    // The spot is left out when it was never known (a window that only ever was fullscreen).
    if (j.contains("x") || j.contains("y")) {
        // One key is enough to get here, so a file with x but no y is rejected.
        int x = 0, y = 0;
        if (!readInt(j, "x", -kFarthestWindowSpot, kFarthestWindowSpot, x, problem) ||
            !readInt(j, "y", -kFarthestWindowSpot, kFarthestWindowSpot, y, problem))
            return std::nullopt;
        p.position = Vec2{float(x), float(y)};
    }
    if (!readInt(j, "width", 1, kLargestWindowSide, p.width, problem) ||
        !readInt(j, "height", 1, kLargestWindowSide, p.height, problem))
        return std::nullopt;
    const auto fullscreen = j.find("fullscreen");
    if (fullscreen == j.end() || !fullscreen->is_boolean()) {
        problem = "\"fullscreen\" is not true or false";
        return std::nullopt;
    }
    p.fullscreen = fullscreen->get<bool>();
    return p;
}

std::optional<WindowPlacement> loadWindowState(const std::filesystem::path& file) {
    const SmallFileRead read = readSmallFile(file, kMaxWindowStateBytes);
    if (read.outcome == SmallFileRead::Outcome::Missing) return std::nullopt;  // a first run
    std::string problem = read.problem;
    std::optional<WindowPlacement> placement;
    // For any other outcome, `problem` keeps the reader's own explanation.
    if (read.outcome == SmallFileRead::Outcome::Read)
        placement = parseWindowState(read.text, problem);
    if (!placement)
        logLine(concat("window: ", file.string(), " ", problem,
                       "; opening at the default size and place"));
    return placement;
}

bool saveWindowState(const std::filesystem::path& file, const WindowPlacement& p) {
    nlohmann::json j = {{"width", p.width}, {"height", p.height}, {"fullscreen", p.fullscreen}};
    if (p.position) {
        // The cast drops fractions, 100.7 becoming 100, and makes JSON integers, the only numbers
        // readInt() accepts on the next run.
        j["x"] = int(p.position->x);
        j["y"] = int(p.position->y);
    }
    const AtomicWriteResult result = writeFileAtomically(file, j.dump(2) + "\n");
    if (!result.ok) logLine(concat("window: not saved: ", result.error));
    return result.ok;
}

}  // namespace gl::app
