#include "platform/services/atomic_file.h"

#include "platform/services/small_file.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace gl {

namespace {

std::string failure(std::string_view what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::string_view bytes) {
    // One write may take fewer bytes than asked: if 4 of 10 go out, the next round offers the
    // remaining 6.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // Some file systems cannot sync a folder at all (EINVAL); the rename is as durable there as
    // it will ever get, so that counts as done.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    // close may change errno, and the caller's message is built from it afterwards.
    const int syncErrno = errno;
    ::close(fd);
    errno = syncErrno;
    return ok;
}

}  // namespace

std::optional<std::filesystem::path> replaceableFile(const std::filesystem::path& target,
                                                     std::string& problem) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) {
        // Absent: the save creates it, or says why it cannot.
        if (errno == ENOENT || errno == ENOTDIR) return target;
        problem = std::string("cannot be examined (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    if (S_ISREG(info.st_mode)) return target;
    if (!S_ISLNK(info.st_mode)) {
        problem = "is " + kindOfFile(info.st_mode) + ", not a plain file";
        return std::nullopt;
    }
    // Replacing the link itself would leave the file it leads to with the old content, and
    // whoever made the link reading that.
    std::error_code error;
    const std::filesystem::path led = std::filesystem::canonical(target, error);
    if (error || ::stat(led.c_str(), &info) != 0) {
        problem = "is a symbolic link that leads to no file";
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        problem = "is a symbolic link to " + led.string() + ", which is " +
                  kindOfFile(info.st_mode) + ", not a plain file";
        return std::nullopt;
    }
    return led;
}

std::filesystem::path temporaryFileFor(const std::filesystem::path& target) {
    std::filesystem::path temp = target;
    // Appended to the whole name, so save.json in process 42 gives save.json.tmp-42 in the same
    // folder; a rename cannot cross file systems.
    temp += ".tmp-" + std::to_string(::getpid());
    return temp;
}

void removeLeftoverTemporaryFiles(const std::filesystem::path& target) {
    std::error_code error;
    std::filesystem::remove(std::filesystem::path(target) += ".tmp", error);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    const std::string prefix = target.filename().string() + ".tmp-";
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string digits = name.substr(prefix.size());
        // Nine digits at most keep the number within a 32-bit process id; a name such as
        // save.json.tmp-12a is left alone.
        if (digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        // kill with signal 0 only asks whether the process exists.
        const bool writerAlive =
            pid > 0 && pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM);
        // This process counts as not writing, so the cleanup must not run while one of its own
        // writes is under way.
        if (!writerAlive) std::filesystem::remove(entry.path(), error);
    }
}

AtomicWriteResult writeFileAtomically(const std::filesystem::path& asked, std::string_view bytes) {
    std::string problem;
    const std::optional<std::filesystem::path> replaceable = replaceableFile(asked, problem);
    if (!replaceable) return {false, asked.string() + " " + problem + "; not replaced"};
    const std::filesystem::path& target = *replaceable;
    const std::filesystem::path temp = temporaryFileFor(target);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return {false, failure("cannot create", temp)};
    if (!writeAll(fd, bytes)) {
        AtomicWriteResult result{false, failure("cannot write", temp)};
        ::close(fd);
        ::unlink(temp.c_str());
        return result;
    }
    if (::fsync(fd) != 0) {
        AtomicWriteResult result{false, failure("cannot sync", temp)};
        ::close(fd);
        ::unlink(temp.c_str());
        return result;
    }
    if (::close(fd) != 0) {
        AtomicWriteResult result{false, failure("cannot close", temp)};
        ::unlink(temp.c_str());
        return result;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        AtomicWriteResult result{false, failure("cannot rename over", target)};
        ::unlink(temp.c_str());
        return result;
    }
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    // The new content is in place either way; a folder that cannot be synced only leaves the
    // rename less durable against power loss, which the caller still hears about.
    if (!syncFolder(folder)) return {false, failure("cannot sync folder", folder)};
#ifdef __EMSCRIPTEN__
    // A page's files live in memory; the page copies them to the browser's storage (the page's
    // persistSaves, which runs one copy at a time and another after it if more came meanwhile).
    EM_ASM({
        if (Module.persistSaves) Module.persistSaves();
    });
#endif
    return {true, {}};
}

}  // namespace gl
