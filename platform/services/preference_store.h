#pragma once
// The persistent key-value store: 32-bit integers by key, kept in one JSON file. Changes live in
// memory until flush(), which replaces the file crash-safely (atomic_file.h); the
// PreferenceFlushSystem calls it at the end of every frame, so a change reaches the disk by the
// end of the frame it was made in. A damaged file is copied aside once (<file>.damaged-<n>;
// the same damage met again is not copied again) and reported with one log line: entries that
// are not 32-bit integers are named and dropped, every valid entry is kept, and a file that is
// not JSON at all starts the store from the defaults. The first save replaces the damaged
// file with what was kept. A folder or other non-file in the file's place is reported and left
// alone. Saves go through a temporary file of this process's own, so two programs on one data
// folder never write into each other's (the last save wins).
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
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
    void report(std::string_view what);
    // whatIsLeft: what the store goes on with, for the log line (empty: the defaults).
    void keepDamagedCopy(std::string_view reason, std::string_view whatIsLeft);
    std::optional<std::filesystem::path> existingCopyOf(const std::string& original) const;

    std::filesystem::path file_;
    std::map<std::string, int32_t, std::less<>> values_;
    bool dirty_ = false;
    bool writeFailureLogged_ = false;
};

}  // namespace gl
