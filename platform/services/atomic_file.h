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

// The temporary file that writeFileAtomically uses for `target` in this process:
// "<target>.tmp-<process id>", so two programs saving the same file never write into each
// other's copy. A kill can leave it behind.
std::filesystem::path temporaryFileFor(const std::filesystem::path& target);

// Removes the temporary files of `target` that no running process is still writing (those of
// this process and of processes that are gone), and the older "<target>.tmp".
void removeLeftoverTemporaryFiles(const std::filesystem::path& target);

}  // namespace gl
