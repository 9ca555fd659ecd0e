#pragma once
// Replacing a file so that a crash or a kill at any moment leaves either the old content or the
// new one, never a mix: write a temporary file beside it, flush and fsync it, rename it over
// the old one, then fsync the folder so the rename itself is durable. Only a plain file is ever
// replaced: a symbolic link is followed and the file it leads to is replaced (the link stays),
// and a folder, a named pipe, a device, or a link to one of them or to nothing, is refused.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gl {

struct AtomicWriteResult {
    bool ok = false;
    std::string error;  // what failed and why, for the caller's log line
};

AtomicWriteResult writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// The file a save of `target` replaces: `target` itself when it is a plain file or absent, the
// plain file a symbolic link leads to otherwise. None, with what is wrong in `problem` (to follow
// the target's name in a log line), when what stands there must not be replaced.
std::optional<std::filesystem::path> replaceableFile(const std::filesystem::path& target,
                                                     std::string& problem);

// The temporary file that writeFileAtomically uses for `target` in this process:
// "<target>.tmp-<process id>", so two programs saving the same file never write into each
// other's copy. A kill can leave it behind.
std::filesystem::path temporaryFileFor(const std::filesystem::path& target);

// Removes the temporary files of `target` that no running process is still writing (those of
// this process and of processes that are gone), and the older "<target>.tmp".
void removeLeftoverTemporaryFiles(const std::filesystem::path& target);

}  // namespace gl
