#include "platform/services/data_folder.h"

#include "platform/core/log.h"

#include <cstdlib>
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
