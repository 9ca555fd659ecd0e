// Models made in content from several primitives, and surfaces that give off light: what the
// content writes is what the renderer is handed.
#include "app/content_components.h"
#include "app/register_engine_types.h"
#include "app/register_game_types.h"
#include "platform/content/content_library.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace gl::app::test {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty content folder and a library reading from it, so a test writes a
// template as JSON text, instantiates it and inspects the components that result.
class ContentMeshes : public ::testing::Test {
protected:
    ContentMeshes() {
        registerEngineTypes();
        registerGameTypes();
        // The process id keeps test programs running side by side out of each other's folder;
        // clearing it first drops what an interrupted run left behind.
        root = fs::temp_directory_path() / ("giantlegs_meshes_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "templates");
        std::ofstream(root / "scenes.json") << "[]";
        library = std::make_unique<ContentLibrary>(engine, root);
    }
    ~ContentMeshes() override { fs::remove_all(root); }

    // Wraps the component text in a one-object template and instantiates it; null when the library
    // refuses the content. The stream is a temporary, so the file is flushed and closed at the end
    // of that statement, before the library reads it.
    SceneObject* make(const std::string& components) {
        std::ofstream(root / "templates/Thing.json")
            << R"({"object": {"name": "Thing", "components": [)" << components << "]}}";
        // Every call reuses the name Thing, so a second call must not be answered from the
        // template the first one loaded.
        library->clearTemplateCache();
        return library->instantiate("Thing", nullptr);
    }

    fs::path root;
    // Declared before the library, which is built on it, so that the library is destroyed first.
    Engine engine;
    std::unique_ptr<ContentLibrary> library;
};

TEST_F(ContentMeshes, ACompositeDrawsEveryPartPlacedAndPaintedAsWritten) {
    // The colours come after the parts on purpose: a part's colour index must hold whatever
    // order the fields are read in, and an index past the list takes its last colour.
    SceneObject* thing = make(R"({"type": "CompositeMesh", "fields": {
        "parts": [
          {"primitive": "box", "position": [0, 0.5, 0], "scale": [2, 1, 1]},
          {"primitive": "cylinder", "position": [1, 1, 0], "rotation": [0, 0, 90], "color": 1},
          {"primitive": "sphere", "color": 7}],
        "colors": ["#ff0000", "#00ff00"], "colorProperty": "Skin",
        "emissions": [[0, 0, 0], [1, 0.5, 0]]}})");
    ASSERT_NE(thing, nullptr) << formatErrors(library->errors());
    const auto* mesh = thing->getComponent<CompositeMesh>();
    ASSERT_NE(mesh, nullptr);
    const auto& parts = mesh->model()->parts;
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].primitive, Primitive::Box);
    EXPECT_EQ(parts[0].scale, Vec3(2, 1, 1));
    EXPECT_EQ(parts[1].primitive, Primitive::Cylinder);
    // A w of 0 leaves the part's position out, so only the turn counts: 90 degrees about z takes
    // (0, 1, 0) to (-1, 0, 0). The rotation is computed in floats, hence a distance with a
    // tolerance.
    EXPECT_NEAR(glm::length(Vec3(parts[1].localMatrix() * Vec4(0, 1, 0, 0)) - Vec3(-1, 0, 0)), 0.0f,
                1e-4f);  // turned a quarter about z: its axis lies along -x
    // Part 0 writes no colour index and is expected to get the first colour, with the first
    // emission beside it.
    const Color red = mesh->materialForPart(parts[0].materialIndex)->resolvedBaseColor();
    const Material* green = mesh->materialForPart(parts[1].materialIndex);
    EXPECT_EQ(red, (Color{1, 0, 0, 1}));
    EXPECT_EQ(green->resolvedBaseColor(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(green->resolvedEmission(), Vec3(1, 0.5f, 0));
    // Index 7 in a list of two ends at index 1. Comparing pointers shows that both parts share one
    // material, not merely an equal colour.
    EXPECT_EQ(mesh->materialForPart(parts[2].materialIndex), green);
    EXPECT_EQ(mesh->materialForPart(parts[0].materialIndex)->resolvedEmission(), Vec3(0));
    // A colour theme sets the property the content named, and the part shows it.
    mesh->sharedMaterials()[0]->setColor("Skin", Color{0, 0, 1, 1});
    // Looked up afresh, since `red` is a copy taken before the change.
    EXPECT_EQ(mesh->materialForPart(parts[0].materialIndex)->resolvedBaseColor(),
              (Color{0, 0, 1, 1}));
}

TEST_F(ContentMeshes, APrimitiveGivesOffTheLightItIsGiven) {
    SceneObject* thing = make(R"({"type": "PrimitiveMesh", "fields": {
        "primitive": "sphere", "emission": [1, 0.4, 0.1], "color": [0.2, 0.1, 0.1]}})");
    ASSERT_NE(thing, nullptr) << formatErrors(library->errors());
    const Material* m = thing->getComponent<PrimitiveMesh>()->materialForPart(0);
    EXPECT_NEAR(glm::length(m->resolvedEmission() - Vec3(1, 0.4f, 0.1f)), 0.0f, 1e-6f);
    // Three numbers are enough for a colour; alpha is then 1. The emission must leave the base
    // colour as written.
    EXPECT_EQ(m->resolvedBaseColor(), (Color{0.2f, 0.1f, 0.1f, 1}));
}

// One bad part refuses the whole template: no object is returned, and the error has to quote the
// unknown word so that it can be found in the content.
TEST_F(ContentMeshes, APartOfAnUnknownPrimitiveIsRefusedByName) {
    EXPECT_EQ(make(R"({"type": "CompositeMesh", "fields": {"parts": [{"primitive": "torus"}]}})"),
              nullptr);
    ASSERT_FALSE(library->errors().empty());
    EXPECT_NE(formatErrors(library->errors()).find("torus"), std::string::npos)
        << formatErrors(library->errors());
}

// Colours and shown pieces must both come from the single outfit in `chosen`; mixing two outfits
// on one copy fails.
TEST_F(ContentMeshes, EachCopyWearsOneWholeOutfitAndACrowdWearsThemAll) {
    std::ofstream(root / "templates/Walker.json") << R"({"object": {"name": "Walker",
        "components": [{"type": "OutfitPicker", "fields": {
          "pieces": ["Walker/Shirt", "Walker/Trousers"],
          "outfits": [
            {"colors": ["#ff0000", "#000000"], "shown": ["Walker/Hat"]},
            {"colors": ["#00ff00", "#ffffff"], "shown": ["Walker/Helmet"]},
            {"colors": ["#0000ff", "#808080"]}]}}],
        "children": [
          {"name": "Shirt", "components": [{"type": "PrimitiveMesh"}]},
          {"name": "Trousers", "components": [{"type": "PrimitiveMesh"}]},
          {"name": "Hat", "components": [{"type": "PrimitiveMesh"}]},
          {"name": "Helmet", "components": [{"type": "PrimitiveMesh"}]}]}})";
    // The first colour of each outfit, which goes to the first piece, the shirt; the order matches
    // the outfits, so `chosen` indexes both.
    const Color shirts[] = {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}};
    int worn[3] = {0, 0, 0};
    for (int i = 0; i < 12; ++i) {
        SceneObject* w = library->instantiate("Walker", nullptr);
        ASSERT_NE(w, nullptr) << formatErrors(library->errors());
        const int k = w->getComponent<OutfitPicker>()->chosen;
        // Stops the test before a bad index reaches the two arrays.
        ASSERT_TRUE(k >= 0 && k < 3) << k;
        ++worn[k];
        const auto colour = [&](const char* piece) {
            return w->find(piece)->getComponent<PrimitiveMesh>()->materialForPart(0)->color();
        };
        EXPECT_EQ(colour("Shirt"), shirts[k]);
        // Outfit 2 lists nothing as shown, so with k = 2 both the hat and the helmet must be off.
        EXPECT_EQ(w->find("Hat")->activeSelf(), k == 0);
        EXPECT_EQ(w->find("Helmet")->activeSelf(), k == 1);
    }
    // Requires all three outfits among the twelve copies, so this depends on how the picker
    // spreads its choices, not only on each choice being valid.
    for (int k = 0; k < 3; ++k) EXPECT_GT(worn[k], 0) << "outfit " << k << " never worn";
}

}  // namespace
}  // namespace gl::app::test
