// The template planner over templates that copy each other: the input is a scene and up to
// seven templates, F0 to F6, one after another with a line "===" between them. The content is
// checked as --check-content checks it, then the scene is loaded into an engine as a game run
// loads it, so chains, cycles and templates that multiply go through both ways of planning.
#include "platform/content/check_content.h"
#include "platform/content/content_library.h"
#include "platform/core/component.h"
#include "platform/core/component_types.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// Something for the pieces to set: a number, and a template its copies would make in play.
class Maker : public gl::Component {
public:
    int count = 0;
    gl::TemplateRef makes;
};

void write(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("giantlegs_fuzz_planner_" + std::to_string(::getpid()));
    static const bool registered = [] {
        gl::ComponentTypes::instance()
            .define<Maker>("Maker")
            .field("count", &Maker::count)
            .field("makes", &Maker::makes);
        return true;
    }();
    (void)registered;
    gl::LogCapture quiet;

    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    write(root / "scenes.json", R"([{"path": "scenes/Fuzz.json"}])");
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view kBreak = "\n===\n";
    size_t start = 0;
    for (int piece = -1; piece < 7 && start <= input.size(); ++piece) {
        size_t end = input.find(kBreak, start);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view text = input.substr(start, end - start);
        write(piece < 0 ? root / "scenes/Fuzz.json"
                        : root / ("templates/F" + std::to_string(piece) + ".json"),
              text);
        start = end + kBreak.size();
    }

    (void)gl::checkContent(root);
    gl::Engine engine;
    auto& content = engine.addSystem(std::make_unique<gl::ContentLibrary>(engine, root));
    content.loadScene("scenes/Fuzz.json");
    engine.step(1.0 / 60.0);
    return 0;
}
