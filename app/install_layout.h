#pragma once
// Where the program finds what it ships with. Run from the build tree it reads the source
// tree's content; anywhere else, or with a <prefix>/share/giantlegs folder beside it, it is an
// installed copy (cmake --install, a package) and reads
// only what was installed beside it, found from the program's own location:
// <prefix>/bin/giantlegs reads <prefix>/share/giantlegs/. A missing installed file is then
// reported at its installed path, never made up for from the build machine's folders.
#include <filesystem>

namespace gl::app {

struct ShippedFiles {
    std::filesystem::path content;         // the content folder (scenes.json in it)
    std::filesystem::path sceneCatalogue;  // the build's scene catalogue resource
    std::filesystem::path font;            // the interface font
};

// The installed files when the program runs from outside its build tree, else the build's own.
const ShippedFiles& shippedFiles();

// The shipped scene catalogue is there to be read.
bool shippedCatalogueReadable();

// Where a prefix's program at `executable` finds its files. Only the font may be missing: a
// prefix installed without its own copy uses the system's.
ShippedFiles installedFiles(const std::filesystem::path& executable);

// `file` lies in `folder` or below it (both as the file system resolves them).
bool isInside(const std::filesystem::path& file, const std::filesystem::path& folder);

}  // namespace gl::app
