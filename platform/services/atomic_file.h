#pragma once
// Replacing a file so that a crash or a kill at any moment leaves either the old content or the
// new one, never a mix: write a temporary file beside it, flush and fsync it, rename it over
// the old one, then fsync the folder so the rename itself is durable.
#include <filesystem>
#include <string>
#include <string_view>

namespace gl {

struct AtomicWriteResult {
    bool ok = false;
    std::string error;  // what failed and why, for the caller's log line
};

AtomicWriteResult writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// The temporary file that writeFileAtomically uses for `target`; a kill can leave it behind.
std::filesystem::path temporaryFileFor(const std::filesystem::path& target);

}  // namespace gl
