#include "platform/services/data_folder.h"

#include "platform/core/log.h"
#include "platform/services/small_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace gl {

namespace {
constexpr const char* kFolderName = "giantlegs";
}

std::filesystem::path DataFolder::defaultLocation() {
    // The XDG rules ignore a relative XDG_DATA_HOME, and so do we.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / kFolderName;
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        return std::filesystem::path(home) / ".local" / "share" / kFolderName;
    return {};
}

DataFolder::DataFolder() : folder_(defaultLocation()) {
    if (folder_.empty()) {
        // Without a home there is nowhere sensible; the working folder at least keeps the
        // game running, and the log says why the saves landed there.
        folder_ = std::filesystem::current_path() / kFolderName;
        logLine(
            concat("data folder: neither XDG_DATA_HOME nor HOME is set, using ", folder_.string()));
    }
}

DataFolder::DataFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

DataFolder::~DataFolder() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

DataFolder::Claim DataFolder::claim() {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error || !std::filesystem::is_directory(folder_, error)) {
        refuseClaim(Claim::Unwritable,
                    error ? error.message() : std::string("something else stands there"));
        return claim_;
    }
    // The lock file is the folder's first write, so it also finds a folder that cannot be
    // written to; what stands in its place is never followed or waited on.
    const std::filesystem::path lockFile = folder_ / kLockFileName;
    const int fd =
        ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        refuseClaim(Claim::Unwritable, std::strerror(errno));
        return claim_;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        refuseClaim(Claim::Unwritable, concat(lockFile.string(), " is not a plain file"));
        return claim_;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int lockErrno = errno;
        ::close(fd);
        if (lockErrno == EWOULDBLOCK) {
            const SmallFileRead holder = readSmallFile(lockFile, 32);
            const bool named = holder.outcome == SmallFileRead::Outcome::Read &&
                               !holder.text.empty() &&
                               holder.text.find_first_not_of("0123456789\n") == std::string::npos;
            std::string who = "another copy of the game";
            if (named)
                who += concat(" (process ", holder.text.substr(0, holder.text.find('\n')), ")");
            refuseClaim(Claim::InUse, who);
            return claim_;
        }
        // A file system without locks: saving as before beats saving nothing.
        logLine(concat("data folder: cannot lock ", lockFile.string(), " (",
                       std::strerror(lockErrno),
                       "); a second copy of the game would not be noticed"));
    }
    // Another check for a folder that refuses writes although its lock file can be opened
    // (a read-only mount, or permissions taken away since the file was made).
    if (::faccessat(AT_FDCWD, folder_.c_str(), W_OK, AT_EACCESS) != 0) {
        const int accessErrno = errno;
        ::close(fd);
        refuseClaim(Claim::Unwritable, std::strerror(accessErrno));
        return claim_;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Only a courtesy for the copy that finds the folder taken, so a full disk may leave it out.
    if (::ftruncate(fd, 0) == 0) (void)!::write(fd, pid.data(), pid.size());
    lockFd_ = fd;
    created_ = true;
    claim_ = Claim::Own;
    return claim_;
}

void DataFolder::refuseClaim(Claim claim, std::string_view why) {
    claim_ = claim;
    failureLogged_ = true;  // this is the folder's one line
    if (claim == Claim::InUse)
        logLine(concat("data folder: ", folder_.string(), " is in use by ", why,
                       "; this copy plays on without saving: its progress will not be kept"));
    else
        logLine(concat("data folder: cannot write to ", folder_.string(), " (", why,
                       "): progress will not be kept"));
}

bool DataFolder::ensureExists() {
    if (created_) return true;
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (!error && std::filesystem::is_directory(folder_, error)) {
        created_ = true;
        return true;
    }
    if (!failureLogged_) {
        logLine(concat("data folder: cannot create ", folder_.string(), ": ",
                       error ? error.message() : std::string("not a folder")));
        failureLogged_ = true;
    }
    return false;
}

std::filesystem::path DataFolder::file(const std::filesystem::path& name) {
    ensureExists();
    return folder_ / name;
}

}  // namespace gl
