#include "platform/services/json_lines_recorder.h"

#include "platform/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace gl {

namespace {

std::string lastError(std::string_view what) {
    return concat(what, " (", std::strerror(errno), ")");
}

// The length of the file up to and including its last line feed: what is left after a cut
// last line is dropped. Reads backwards from the end, so a long record costs little.
off_t wholeLinesLength(int fd, off_t size) {
    char block[4096];
    off_t end = size;
    while (end > 0) {
        const off_t start = end > off_t(sizeof block) ? end - off_t(sizeof block) : 0;
        const ssize_t got = ::pread(fd, block, size_t(end - start), start);
        if (got != end - start) return -1;
        for (ssize_t i = got; i > 0; --i)
            if (block[i - 1] == '\n') return start + i;
        end = start;
    }
    return 0;
}

}  // namespace

JsonLinesRecorder::JsonLinesRecorder(std::filesystem::path file) : file_(std::move(file)) {
    if (!file_.empty() && !open()) failing_ = true;
}

JsonLinesRecorder::~JsonLinesRecorder() {
    if (fd_ >= 0) ::close(fd_);
}

bool JsonLinesRecorder::open() {
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    const int fd = ::open(file_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        logFailure(errno == EISDIR ? std::string("is a folder") : lastError("cannot open"));
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        logFailure(S_ISDIR(info.st_mode) ? "is a folder" : "is not a plain file");
        ::close(fd);
        return false;
    }
    const off_t whole = wholeLinesLength(fd, info.st_size);
    if (whole < 0) {
        logFailure(lastError("cannot read"));
        ::close(fd);
        return false;
    }
    if (whole < info.st_size) {
        if (::ftruncate(fd, whole) != 0) {
            logFailure(lastError("cannot drop its cut last line"));
            ::close(fd);
            return false;
        }
        logLine(concat("service record: ", file_.string(), " ended in a cut line; dropped its ",
                       info.st_size - whole, " bytes and kept the whole lines before it"));
    }
    fd_ = fd;
    return true;
}

void JsonLinesRecorder::record(nlohmann::json call) {
    call["seq"] = calls_.size() + 1;
    // Names and parameters come from content and may hold any bytes; invalid UTF-8 is written
    // replaced rather than thrown over.
    pending_ += call.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    pending_ += '\n';
    calls_.push_back(std::move(call));
    if (file_.empty()) {
        pending_.clear();
        return;
    }
    if (fd_ < 0 && !open()) return;
    if (!writePending()) return;
    if (failing_) logLine(concat("service record: writing to ", file_.string(), " again"));
    failing_ = false;
}

bool JsonLinesRecorder::writePending() {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        logFailure(lastError("cannot examine"));
        return false;
    }
    const off_t before = info.st_size;
    size_t written = 0;
    while (written < pending_.size()) {
        const ssize_t n = ::write(fd_, pending_.data() + written, pending_.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const std::string why = lastError("cannot write");
            // Take back the part that did get in, so the file keeps ending in a whole line.
            if (written > 0 && ::ftruncate(fd_, before) != 0) {
                // The cut line stays; the next open drops it. Start the next line afresh.
                ::close(fd_);
                fd_ = -1;
            }
            logFailure(why);
            return false;
        }
        written += size_t(n);
    }
    pending_.clear();
    return true;
}

void JsonLinesRecorder::logFailure(const std::string& why) {
    if (failing_) return;
    logLine(concat("service record: ", file_.string(), " ", why,
                   "; calls are kept in memory and written when it can be"));
    failing_ = true;
}

}  // namespace gl
