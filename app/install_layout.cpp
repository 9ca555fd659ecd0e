/*
 * Chooses between the paths of an installed copy and those compiled into the program. The
 * installed set wins only if its scene list and catalogue both exist; shippedFiles settles this on
 * its first call and keeps the answer for the rest of the process.
 */
#include "app/install_layout.h"

#include "platform/ui/font_library.h"

#include <system_error>

namespace gl::app {

namespace fs = std::filesystem;

bool findInstalledFiles(const fs::path& executable, ShippedFiles& out) {
    // <prefix>/bin/giantlegs -> <prefix>/share/giantlegs
    const fs::path share = executable.parent_path().parent_path() / "share" / "giantlegs";
    ShippedFiles found{share / "content", share / "scene_catalogue.json",
                       share / "fonts" / fs::path(kDefaultFontPath).filename()};
    // With an error code, a path that cannot be examined counts as not there instead of throwing.
    // out is written only on success.
    std::error_code error;
    if (!fs::is_regular_file(found.content / "scenes.json", error) ||
        !fs::is_regular_file(found.sceneCatalogue, error))
        return false;
    // A prefix installed without its own copy of the font still uses the system's.
    if (!fs::is_regular_file(found.font, error)) found.font = kDefaultFontPath;
    out = found;
    return true;
}

const ShippedFiles& shippedFiles() {
    static const ShippedFiles files = [] {
        ShippedFiles built{GIANTLEGS_CONTENT_DIR, GIANTLEGS_SCENE_CATALOGUE, kDefaultFontPath};
        std::error_code error;
        // If the link cannot be read, the program's location is unknown and the compiled-in paths
        // stand.
        const fs::path self = fs::read_symlink("/proc/self/exe", error);
        ShippedFiles installed;
        if (!error && findInstalledFiles(self, installed)) return installed;
        return built;
    }();
    return files;
}

}  // namespace gl::app
