// Build step: turns the content's scene list into the scene catalogue resource.
//   gl_scene_catalogue <scenes.json> <scene_catalogue.json>
// Exits non-zero, with every problem on stderr, when the scene list is broken.
#include "platform/content/scene_list.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <scenes.json> <scene_catalogue.json>\n", argv[0]);
        return 2;
    }
    gl::ContentErrors errors;
    const auto records = gl::readSceneList(argv[1], argv[1], errors);
    if (!errors.empty()) {
        std::fputs(gl::formatErrors(errors).c_str(), stderr);
        return 1;
    }
    const std::filesystem::path out(argv[2]);
    std::error_code ec;
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << gl::sceneCatalogueJson(records);
    file.close();
    if (!file) {
        std::fprintf(stderr, "%s: cannot write the file\n", argv[2]);
        return 1;
    }
    return 0;
}
