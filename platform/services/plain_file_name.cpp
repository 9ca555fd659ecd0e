#include "platform/services/plain_file_name.h"

namespace gl {

namespace {
constexpr size_t kMaxNameBytes = 255;  // NAME_MAX of the common Linux file systems
}

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes) return false;
    if (name == "." || name == "..") return false;
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is refused too: a name that is plain here must stay plain if the
        // folder ever lives on a file system that treats it as a separator.
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f) return false;
    }
    return true;
}

std::optional<std::filesystem::path> fileInFolder(const std::filesystem::path& folder,
                                                  std::string_view name) {
    if (!isPlainFileName(name)) return std::nullopt;
    return folder / std::filesystem::path(std::string(name));
}

}  // namespace gl
