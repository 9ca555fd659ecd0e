#pragma once
// File names that come from outside (content, buttons) name a file directly inside one folder
// and nothing else: no separators, no "." or "..", no control characters, nothing a file
// system would refuse.
#include <filesystem>
#include <optional>
#include <string_view>

namespace gl {

bool isPlainFileName(std::string_view name);

// folder / name when name is plain; otherwise nothing (the caller logs).
std::optional<std::filesystem::path> fileInFolder(const std::filesystem::path& folder,
                                                  std::string_view name);

}  // namespace gl
