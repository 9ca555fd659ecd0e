#pragma once
// Where the game keeps what outlives a run: preferences, analytics records, screenshots.
// By default $XDG_DATA_HOME/giantlegs, else ~/.local/share/giantlegs; the program's --data-dir
// and every test give a folder of their own instead, so nothing touches the player's saves.
//
// One copy of the game at a time keeps its progress in a folder: claim() takes a lock on the
// folder's lock file (flock, let go when the process ends, however it ends). A second copy on the
// same folder still plays, reading what was saved, but keeps nothing there (no preferences,
// window placement or records; a screenshot it is asked for is still written): each copy keeping
// what it read at start and saving all of it would have the last to save undo the other's coins
// and best scores, and the values cannot be merged key by key (the coin bank is a running total,
// not a value either copy may simply overwrite). Waiting for the first copy to end would leave a
// player who started the game twice looking at nothing.
#include <filesystem>
#include <optional>
#include <string>

namespace gl {

class DataFolder {
public:
    // The per-user default folder.
    DataFolder();
    explicit DataFolder(std::filesystem::path folder);
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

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

    enum class Claim {
        Own,         // this copy keeps its progress here
        InUse,       // another copy of the game holds the folder
        Unwritable,  // the folder cannot be made or written
    };
    // Makes the folder and takes its lock for the rest of the process; says once, in a log
    // line, when this copy's progress will not be kept and why. Before a claim a folder counts
    // as this copy's own.
    Claim claim();
    // Whether this copy may write its progress here.
    bool keepsProgress() const { return claim_ == Claim::Own; }

    // The file the lock is taken on; it holds the holder's process id.
    static constexpr const char* kLockFileName = "lock";

private:
    void refuseClaim(Claim claim, std::string_view why);

    std::filesystem::path folder_;
    bool created_ = false;
    bool failureLogged_ = false;
    Claim claim_ = Claim::Own;
    int lockFd_ = -1;
};

}  // namespace gl
