#pragma once
// Where the game keeps what outlives a run: preferences, analytics records, screenshots.
// By default $XDG_DATA_HOME/giantlegs, else ~/.local/share/giantlegs; the program's --data-dir
// and every test give a folder of their own instead, so nothing touches the player's saves.
#include <filesystem>
#include <optional>

namespace gl {

class DataFolder {
public:
    // The per-user default folder.
    DataFolder();
    explicit DataFolder(std::filesystem::path folder);

    // The folder from the environment alone; empty when neither XDG_DATA_HOME (absolute) nor
    // HOME is set.
    static std::filesystem::path defaultLocation();

    const std::filesystem::path& path() const { return folder_; }
    // Creates the folder (and its parents) the first time; false (and logged once) when it
    // cannot be made.
    bool ensureExists();
    // A file directly inside the folder; the folder is created on the way. The name must be
    // one the caller trusts (a fixed name); untrusted names go through plain_file_name.h.
    std::filesystem::path file(const std::filesystem::path& name);

private:
    std::filesystem::path folder_;
    bool created_ = false;
    bool failureLogged_ = false;
};

}  // namespace gl
