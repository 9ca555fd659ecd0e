#include "app/install_layout.h"

#include "platform/ui/font_library.h"

#include <algorithm>
#include <iterator>
#include <system_error>

namespace gl::app {

namespace fs = std::filesystem;

ShippedFiles installedFiles(const fs::path& executable) {
    // <prefix>/bin/giantlegs -> <prefix>/share/giantlegs
    const fs::path share = executable.parent_path().parent_path() / "share" / "giantlegs";
    ShippedFiles found{share / "content", share / "scene_catalogue.json",
                       share / "fonts" / fs::path(kDefaultFontPath).filename()};
    std::error_code error;
    if (!fs::is_regular_file(found.font, error)) found.font = kDefaultFontPath;
    return found;
}

bool isInside(const fs::path& file, const fs::path& folder) {
    std::error_code error;
    const fs::path f = fs::weakly_canonical(file, error);
    if (error) return false;
    const fs::path d = fs::weakly_canonical(folder, error);
    if (error) return false;
    // weakly_canonical keeps a trailing separator as an empty last part.
    auto end = d.end();
    if (end != d.begin() && std::prev(end)->empty()) --end;
    return std::mismatch(d.begin(), end, f.begin(), f.end()).first == end;
}

bool shippedCatalogueReadable() {
    std::error_code error;
    return fs::is_regular_file(shippedFiles().sceneCatalogue, error);
}

const ShippedFiles& shippedFiles() {
    static const ShippedFiles files = [] {
        const ShippedFiles built{GIANTLEGS_CONTENT_DIR, GIANTLEGS_SCENE_CATALOGUE,
                                 kDefaultFontPath};
        std::error_code error;
        const fs::path self = fs::read_symlink("/proc/self/exe", error);
        if (error) return built;
        // A prefix's share folder beside the program marks an installed copy, wherever it
        // lies (even in the build tree); so does any place outside the build tree.
        const ShippedFiles installed = installedFiles(self);
        const bool prefixed = fs::is_directory(installed.content.parent_path(), error);
        if (!prefixed && isInside(self, GIANTLEGS_BUILD_DIR)) return built;
        return installed;
    }();
    return files;
}

}  // namespace gl::app
