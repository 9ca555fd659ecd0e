#include "platform/services/small_file.h"

#include "platform/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace gl {

std::string kindOfFile(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "something other than a file";
}

SmallFileRead readSmallFile(const std::filesystem::path& file, size_t maxBytes) {
    SmallFileRead out;
    // O_NONBLOCK: opening a named pipe for reading would otherwise wait for a writer forever.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR: a file stands where a folder on the way should be, so this one is not there.
        if (errno == ENOENT || errno == ENOTDIR) return out;
        out.outcome = SmallFileRead::Outcome::Refused;
        out.problem = concat("cannot be opened (", std::strerror(errno), ")");
        return out;
    }
    out.outcome = SmallFileRead::Outcome::Refused;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        out.problem = concat("cannot be examined (", std::strerror(errno), ")");
    } else if (!S_ISREG(info.st_mode)) {
        out.problem = concat("is ", kindOfFile(info.st_mode), ", not a plain file");
    } else if (size_t(info.st_size) > maxBytes) {
        out.problem = concat("is larger than ", maxBytes, " bytes (", info.st_size, ")");
    } else {
        // Reading on past the cap by a byte tells a file that grew since fstat from one that
        // fits.
        std::string text;
        char block[16384];
        while (out.problem.empty() && text.size() <= maxBytes) {
            const size_t want = std::min(sizeof block, maxBytes + 1 - text.size());
            const ssize_t n = ::read(fd, block, want);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) out.problem = concat("cannot be read (", std::strerror(errno), ")");
            if (n <= 0) break;
            text.append(block, size_t(n));
        }
        if (out.problem.empty() && text.size() > maxBytes)
            out.problem = concat("is larger than ", maxBytes, " bytes");
        if (out.problem.empty()) {
            out.text = std::move(text);
            out.outcome = SmallFileRead::Outcome::Read;
        }
    }
    ::close(fd);
    return out;
}

}  // namespace gl
