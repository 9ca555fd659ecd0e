#pragma once
// The persistent key-value store: 32-bit integers by key, kept in one JSON file. Changes live in
// memory until flush(), which replaces the file crash-safely (atomic_file.h); the
// PreferenceFlushSystem calls it at the end of every frame, so a change reaches the disk by the
// end of the frame it was made in. A damaged or unreadable file is copied aside
// (<file>.damaged-<n>), reported with one log line, and the store starts from the defaults.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace gl {

class PreferenceStore {
public:
    // Reads `file` if it exists; a missing file is a first launch, an empty store.
    explicit PreferenceStore(std::filesystem::path file);

    // Keys are any text the game passes; they never name files and are written escaped, so no
    // key can reach outside its own entry.
    int32_t get(std::string_view key, int32_t defaultValue = 0) const;
    bool has(std::string_view key) const;
    // A key that is not valid UTF-8 cannot be written to the file faithfully; it is refused
    // with a log line.
    void set(std::string_view key, int32_t value);
    void remove(std::string_view key);
    void clear();

    // Writes the file when something changed since the last successful write. False when the
    // write failed (logged once per run of failures); the changes stay pending and the next
    // flush tries again.
    bool flush();
    bool dirty() const { return dirty_; }

    const std::filesystem::path& file() const { return file_; }
    const std::map<std::string, int32_t, std::less<>>& values() const { return values_; }

private:
    void load();
    void keepDamagedCopy(std::string_view reason);

    std::filesystem::path file_;
    std::map<std::string, int32_t, std::less<>> values_;
    bool dirty_ = false;
    bool writeFailureLogged_ = false;
};

}  // namespace gl
