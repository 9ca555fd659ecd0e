#pragma once
// A full disk for this process alone, without root or a small file system of its own.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <csignal>

namespace gl::test_support {

// Files of this process may grow to `bytes` and no further, as on a disk that is full there;
// writes past it fail with EFBIG instead of raising SIGXFSZ. Undone when it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        set(bytes);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    void set(rlim_t bytes) {
        rlimit limit{bytes, saved_.rlim_max};
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    void lift() { ::setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace gl::test_support
