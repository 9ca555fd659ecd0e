#pragma once
// The persistent key-value store: 32-bit integers by key, kept in one JSON file. Changes live in
// memory until flush(), which replaces the file crash-safely (atomic_file.h); the
// PreferenceFlushSystem calls it at the end of every frame, so a change reaches the disk by the
// end of the frame it was made in. A symbolic link to a plain file is followed: saves replace
// the file it leads to and the link stays.
//
// A damaged file is reported with one log line: entries that are not 32-bit integers are named
// and dropped, every valid entry is kept, and a file that is not JSON at all starts the store
// from the defaults. Its bytes are copied aside (<file>.damaged-<n>; the same damage met again
// is not copied again) before anything replaces it. While the copy cannot be written (a full
// disk) the file stays as it is and saves wait for it, so neither the evidence nor the values
// kept from it are lost; the first save then replaces the damaged file with what was kept.
//
// What cannot be read as a plain file (a folder, a named pipe, a device, a link to one or to
// nothing, a file that cannot be opened or is larger than kMaxFileBytes) is reported and left
// alone: the store starts from the defaults and saves nothing over it. Saves go through a
// temporary file of this process's own, so two programs on one data folder never write into
// each other's; the program takes the data folder's lock (data_folder.h) so that only one of
// them saves at all.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace gl {

class PreferenceStore {
public:
    // Off: the file is read but never written, nor anything beside it (another copy of the game
    // keeps its progress in the folder, or the folder cannot be written; the caller says so).
    enum class Saving { On, Off };
    // A preferences file holds a few dozen keys; anything near this size is not one.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    // Reads `file` if it exists; a missing file is a first launch, an empty store.
    explicit PreferenceStore(std::filesystem::path file, Saving saving = Saving::On);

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
    // flush tries again. False, quietly, when the store does not save (already reported).
    bool flush();
    bool dirty() const { return dirty_; }
    bool saves() const { return saving_ == Saving::On; }

    const std::filesystem::path& file() const { return file_; }
    const std::map<std::string, int32_t, std::less<>>& values() const { return values_; }

private:
    void load();
    // The file is left alone and nothing is saved over it.
    void refuse(std::string_view problem);
    // whatIsLeft: what the store goes on with, for the log line (empty: the defaults).
    void noteDamage(std::string_view reason, std::string_view whatIsLeft, std::string original);
    // Writes the damaged bytes aside; the copy's name, or none with why in `problem`.
    std::optional<std::filesystem::path> keepDamagedCopy(std::string& problem);
    std::optional<std::filesystem::path> existingCopyOf(const std::string& original) const;
    void reportWriteFailure(std::string_view why);

    std::filesystem::path file_;
    Saving saving_;
    std::map<std::string, int32_t, std::less<>> values_;
    // The damaged file's bytes while no copy of them is kept yet; the file is not replaced
    // until one is.
    std::optional<std::string> damagedOriginal_;
    bool dirty_ = false;
    bool writeFailureLogged_ = false;
};

}  // namespace gl
