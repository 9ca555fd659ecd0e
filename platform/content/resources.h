#pragma once
// Stored resources by name: text, JSON text or binary data, registered from a file (read on
// first use and kept) or from memory. The scene catalogue is the resource "SceneCatalogue".
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace gl {

class Resources {
public:
    enum class Kind { Text, Json, Binary };

    // Replaces any resource of that name.
    void addFile(std::string name, std::filesystem::path file, Kind kind);
    void addText(std::string name, std::string text, Kind kind = Kind::Text);

    bool has(std::string_view name) const { return entries_.count(name) != 0; }
    // The resource's bytes, loaded now if needed; null (and logged) when it is not registered,
    // its file cannot be read, or a JSON resource does not parse.
    const std::string* load(std::string_view name);
    std::optional<Kind> kind(std::string_view name) const;

private:
    struct Entry {
        Kind kind = Kind::Text;
        std::filesystem::path file;
        std::optional<std::string> data;
        bool checked = false;  // a JSON resource parsed once
        bool failed = false;   // logged once, not read again
    };
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace gl
