#pragma once
// Timed inputs from a JSON file (--script): a list of entries, each with "at" (seconds of loop
// time since start) and one of
//   "tap": [x, y]                   screen pixels, origin at the bottom left
//   "tapWorld": [x, y, z]           a tap where that world point shows through the main camera
//   "key": "H"                      a press and release
//   "hold": [x, y], "for": seconds  a press held that long
//   "click": "path/of/an/object"    a tap at the centre of that interface object
#include "platform/core/input.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gl::app {

class InputScript final : public InputSource {
public:
    using WorldToScreen = std::function<std::optional<Vec2>(const Vec3&)>;
    using InterfaceCentre = std::function<std::optional<Vec2>(const std::string& path)>;

    // Parses the file; on failure returns false with a message naming the file and the entry.
    bool load(const std::string& path, std::string& error);
    bool parse(const std::string& jsonText, const std::string& fileName, std::string& error);

    void setWorldToScreen(WorldToScreen f) { worldToScreen_ = std::move(f); }
    void setInterfaceCentre(InterfaceCentre f) { interfaceCentre_ = std::move(f); }
    // The loop time that "at" counts; the loop gives it before each frame.
    void setLoopTime(double loopSeconds) { loopSeconds_ = loopSeconds; }

    void poll(Input& input, uint64_t frame) override;
    bool finished() const { return next_ >= entries_.size() && releases_.empty(); }

private:
    enum class Kind { Tap, TapWorld, Key, Hold, Click };
    struct Entry {
        double at = 0.0;
        Kind kind = Kind::Tap;
        Vec3 point{0.0f};
        double holdFor = 0.0;
        Key key = Key::Unknown;
        std::string path;
    };
    struct Release {
        double at;
        Vec2 position;
    };
    std::optional<Vec2> screenPointOf(const Entry& e) const;

    std::vector<Entry> entries_;
    std::vector<Release> releases_;
    size_t next_ = 0;
    double loopSeconds_ = 0.0;
    WorldToScreen worldToScreen_;
    InterfaceCentre interfaceCentre_;
};

}  // namespace gl::app
