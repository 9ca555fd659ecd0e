// Loading a scene file of 2,000 objects with components (goal: under 50 ms), the JSON reader's
// share of it, and copying a template from the cache.
#include "platform/content/content_library.h"
#include "platform/content/json_file.h"
#include "platform/core/component.h"
#include "platform/core/component_types.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace gl {
namespace {

// Carries fields of many kinds (numbers, text, vector, colour, references to an object and to a
// component, a list of references), so a load exercises the conversion of each.
class Mover : public Component {
public:
    float speed = 1.0f;
    int lane = 0;
    std::string label;
    Vec3 offset{0.0f};
    Color tint = Color::white();
    Ref<SceneObject> target;
    Ref<Mover> leader;
    std::vector<Ref<SceneObject>> waypoints;
};

// The names given here are the keys that mover() writes under "fields"; the two lists must be
// changed together.
void defineTypes() {
    ComponentTypes::instance()
        .define<Mover>("Mover")
        .field("speed", &Mover::speed)
        .field("lane", &Mover::lane)
        .field("label", &Mover::label)
        .field("offset", &Mover::offset)
        .field("tint", &Mover::tint)
        .field("target", &Mover::target)
        .field("leader", &Mover::leader)
        .field("waypoints", &Mover::waypoints);
}

// The JSON of one Mover; `root` and `self` are object paths used as references. mover(2, "Group7",
// "Group7/Part2") gives speed 3.5, lane 2 and label "m2", targets Group7, has the part itself as
// leader and lists both as waypoints.
std::string mover(int i, const std::string& root, const std::string& self) {
    return R"({"type": "Mover", "fields": {"speed": )" + std::to_string(1.5 + i) + R"(, "lane": )" +
           std::to_string(i % 3) + R"(, "label": "m)" + std::to_string(i) +
           R"(", "offset": [1, 2, 3], "tint": "#80ff00", "target": ")" + root +
           R"(", "leader": ")" + self + R"(", "waypoints": [")" + root + R"(", ")" + self +
           R"("]}})";
}

// 400 groups of a root and four children: 2,000 objects, each with a Mover.
std::filesystem::path writeContent() {
    // The process id in the folder name keeps two runs at the same time from writing to, or
    // removing, each other's files.
    const auto root =
        std::filesystem::temp_directory_path() / ("gl_content_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "templates");
    std::string scene = R"({"objects": [)";
    for (int g = 0; g < 400; ++g) {
        const std::string name = "Group" + std::to_string(g);
        // The comma goes before every group but the first, because JSON allows none after the
        // last.
        if (g) scene += ",";
        scene += R"({"name": ")" + name + R"(", "layer": "Ground", "transform": {"position": [)" +
                 std::to_string(g) + R"(, 0, 0], "rotation": [0, 45, 0]}, "components": [)" +
                 mover(g, name, name) + R"(], "children": [)";
        for (int c = 0; c < 4; ++c) {
            // References need the path from the root, such as "Group7/Part2", while the object's
            // own "name" below is just "Part2".
            const std::string child = name + "/Part" + std::to_string(c);
            if (c) scene += ",";
            scene += R"({"name": "Part)" + std::to_string(c) +
                     R"(", "transform": {"position": [0, 1, 0]}, "components": [)" +
                     mover(c, name, child) + "]}";
        }
        scene += "]}";
    }
    scene += "]}";
    // The unnamed stream is closed at the end of its statement, so the file is complete before
    // anything reads it.
    std::ofstream(root / "scenes/big.json") << scene;
    // A template's references start at its own root, hence "G" and "G/P" rather than the name of a
    // scene object.
    std::ofstream(root / "templates/Group.json")
        << R"({"object": {"name": "G", "components": [)" << mover(0, "G", "G")
        << R"(], "children": [{"name": "P", "components": [)" << mover(1, "G", "G/P") << "]}]}}";
    return root;
}

// Written once, removed when the program ends.
struct BenchContent {
    BenchContent() {
        defineTypes();
        root = writeContent();
    }
    ~BenchContent() {
        std::error_code ec;
        // The form with an error code does not throw on a file system error; an exception leaving
        // a destructor would end the program.
        std::filesystem::remove_all(root, ec);
    }
    std::filesystem::path root;
};

// The first call defines the types and writes the files, later calls reuse them. Each benchmark
// calls this before its timed loop, so the writing is never measured.
const std::filesystem::path& content() {
    static const BenchContent files;
    return files.root;
}

// Each pass loads into a new engine with a new library, so no pass profits from what an earlier
// one loaded. Only loadScene runs with the clock on.
void BM_LoadSceneOf2000Objects(benchmark::State& state) {
    const auto& root = content();
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        auto& library = engine->addSystem(std::make_unique<ContentLibrary>(*engine, root));
        state.ResumeTiming();
        const bool loaded = library.loadScene("scenes/big.json");
        benchmark::DoNotOptimize(loaded);
        state.PauseTiming();
        // 400 groups of 1 + 4 objects make 2000. Checking the count keeps a partial load from
        // being reported as a fast one.
        if (!loaded || engine->scene().objectCount() != 2000) state.SkipWithError("load failed");
        // Destroyed by hand while the clock is stopped; left to the end of the loop body, the
        // teardown of 2,000 objects would be timed.
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadSceneOf2000Objects)->Unit(benchmark::kMillisecond);

// The reader alone on the same file: what of the load the choice of JSON library decides.
void BM_ParseSceneFileOf2000Objects(benchmark::State& state) {
    // The file is read into memory once, before the loop, so the figure holds parsing without disk
    // access.
    std::ifstream in(content() / "scenes/big.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    for (auto _ : state) {
        ContentErrors errors;
        auto document = content::parseJsonText(text.view(), "scenes/big.json", errors);
        benchmark::DoNotOptimize(document);
        if (!document) state.SkipWithError("parse failed");
    }
    // Total bytes are passes times file size, from which the library reports a throughput that
    // stays comparable if the scene's size changes.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.view().size()));
}
BENCHMARK(BM_ParseSceneFileOf2000Objects)->Unit(benchmark::kMillisecond);

// Unlike the scene load, all passes share one engine and library, so a template read once can
// serve the later copies.
void BM_InstantiateCachedTemplate(benchmark::State& state) {
    Engine engine;
    auto& library = engine.addSystem(std::make_unique<ContentLibrary>(engine, content()));
    for (auto _ : state) {
        SceneObject* copy = library.instantiate("Group", Vec3(0), Quat(1, 0, 0, 0));
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        // The copy is removed with the clock stopped: the scene stays the same size from pass to
        // pass, and the time covers instantiate alone.
        engine.scene().destroy(*copy);
        engine.scene().processDestroys(0.0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateCachedTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gl
