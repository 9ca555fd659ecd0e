#pragma once
// Where the program finds what it ships with. Run from the build tree it reads the source
// tree's content; installed (cmake --install), it reads the copy installed beside it, found
// from the program's own location: <prefix>/bin/giantlegs reads <prefix>/share/giantlegs/.
#include <filesystem>

namespace gl::app {

struct ShippedFiles {
    std::filesystem::path content;         // the content folder (scenes.json in it)
    std::filesystem::path sceneCatalogue;  // the build's scene catalogue resource
    std::filesystem::path font;            // the interface font
};

// The installed files when the program runs from an installed prefix, else the build's own.
const ShippedFiles& shippedFiles();

// The installed files of a prefix's program at `executable`, if they are all there.
bool findInstalledFiles(const std::filesystem::path& executable, ShippedFiles& out);

}  // namespace gl::app
