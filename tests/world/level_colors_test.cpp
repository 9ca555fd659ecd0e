/*
 * Checks how the level's myColorIndex picks the look of a mesh. LevelColorSelector swaps the
 * mesh's material list for that of a listed variation, by itself after a delay, while
 * LevelLegsColorSelector recolours its one mesh when SetLevelColors is called. For both, Default
 * keeps the mesh as it is, A means index 0, and an index without an entry is logged and changes
 * nothing. The theme is set on the fixture's level before the selector reads it.
 */
#include "world_fixture.h"

#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "world/level_color_selector.h"
#include "world/level_legs_color_selector.h"

#include <string>
#include <vector>

namespace game::test {
namespace {

using Theme = Level::myColorType;

class LevelColors : public WorldTest {
protected:
    // registry() ends by stepping one frame, so the level has started before a test adds a
    // selector.
    void SetUp() override { registry({0, 0, -25}, {0, 0, 25}); }  // the level is current

    gl::MeshRenderer& mesh(const std::string& name, std::vector<gl::MaterialPtr> materials) {
        return engine.scene().createObject(name).addComponent<gl::MeshRenderer>(
            gl::Model::single(gl::Primitive::Box), std::move(materials));
    }
    // What the renderer draws the mesh's part 0 in.
    static gl::Color drawn(const gl::MeshRenderer& r) {
        return r.materialForPart(0)->resolvedBaseColor();
    }
};

TEST_F(LevelColors, TheThemeGivesTheMeshItsVariationsMaterialsAFifthOfASecondAfterEnable) {
    const struct {
        Theme theme;
        bool variationOneMissing;
        int shown;  // the variation the mesh shows, -1 its own materials
        const char* logged;
    } cases[] = {
        {Theme::Default, false, -1, nullptr},
        {Theme::A, false, 0, nullptr},
        {Theme::C, false, 2, nullptr},
        {Theme::B, true, -1, "LevelColorSelector on 'Rock': colour variation 1 has no colorMesh"},
        {Theme::D, false, -1, "LevelColorSelector on 'Rock': no colour variation 3 (3 listed)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.theme));
        level->myColorIndex = c.theme;
        std::vector<std::vector<gl::MaterialPtr>> variations;
        std::vector<ColorVariety> listed;
        for (int i = 0; i < 3; ++i) {
            // Two materials against the rock's single one, so replacing just the first slot would
            // not pass the comparison of whole lists.
            variations.push_back({gl::makeMaterial(gl::Color::red()), gl::makeMaterial()});
            gl::MeshRenderer& v = mesh("Variation", variations.back());
            v.sceneObject().setActive(false);  // prepared, never drawn itself
            listed.push_back({&v});
        }
        // The entry stays in the list with an empty mesh, so index 1 is found but unusable. Theme
        // D instead asks for index 3, past the end of the three, and expects a different message.
        if (c.variationOneMissing) listed[1].colorMesh = {};
        const std::vector<gl::MaterialPtr> own = {gl::makeMaterial(gl::Color::black())};

        gl::LogCapture log;
        // The batch holds back the selector's creation until its mesh and variations are set, as
        // the fixture's human() does.
        engine.scene().beginBatch();
        gl::MeshRenderer& rock = mesh("Rock", own);
        auto& selector = rock.sceneObject().addComponent<LevelColorSelector>();
        selector.myColorMesh = &rock;
        selector.levelColorsVariations = listed;
        engine.scene().endBatch();

        // 0.18 s at 0.02 s a frame is nine frames, just short of the delay; the three that follow
        // bring the total to 0.24 s, past it.
        engine.run(int(0.18 / kFrame), kFrame);
        EXPECT_EQ(rock.sharedMaterials(), own) << "not before 0.2 s";
        engine.run(3, kFrame);
        EXPECT_EQ(rock.sharedMaterials(), c.shown < 0 ? own : variations[size_t(c.shown)]);
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        } else {
            // The message is only evaluated when the expectation fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        }
        engine.scene().destroy(rock.sceneObject());
    }
}

// The legs as the level content makes them: a PrimitiveMesh whose material reads its base
// colour from the theme's property, and the selector wired to it in content.
TEST_F(LevelColors, TheLegsShowTheThemesColourThroughTheirOwnMaterialOnly) {
    writeTemplate("Leg", R"({"object": {"name": "Leg", "components": [
      {"type": "PrimitiveMesh", "fields": {
        "primitive": "capsule", "color": [0.93, 0.76, 0.62], "colorProperty": "Color_F8E92B3B"}},
      {"type": "LevelLegsColorSelector", "fields": {
        "legsColors": ["#ff0000", "#00ff00"], "myMesh": "Leg"}}
    ]}})");
    // Has to match the "color" in the template above, since it is the colour expected wherever the
    // theme changes nothing.
    const gl::Color skin{0.93f, 0.76f, 0.62f, 1.0f};
    // Two legs colours are listed, so B takes index 1, green, and C asks for index 2, one past the
    // end, and keeps the skin colour.
    const struct {
        Theme theme;
        gl::Color shown;
        const char* logged;
    } cases[] = {
        {Theme::Default, skin, nullptr},
        {Theme::B, gl::Color::green(), nullptr},
        {Theme::C, skin, "LevelLegsColorSelector on 'Leg': no legs colour 2 (2 listed)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.theme));
        level->myColorIndex = c.theme;
        gl::SceneObject* leg = library.instantiate("Leg", nullptr);
        // A second copy of the same template, never told to recolour: it would turn green as well
        // if the selector wrote to a material both copies use.
        gl::SceneObject* other = library.instantiate("Leg", nullptr);
        ASSERT_TRUE(leg && other) << gl::concat(library.errors().size(), " content errors");
        auto& renderer = *leg->getComponent<gl::MeshRenderer>();
        gl::LogCapture log;
        leg->getComponent<LevelLegsColorSelector>()->SetLevelColors();
        EXPECT_EQ(drawn(renderer), c.shown);
        EXPECT_EQ(drawn(*other->getComponent<gl::MeshRenderer>()), skin);
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        }

        // The flash and the next-step highlight still reach the shader.
        const gl::MaterialPtr own = renderer.material(0);
        own->setColor("_EmissionColor", gl::Color::red());
        own->setFloat("_Highlight", 1.0f);
        EXPECT_EQ(own->resolvedEmission(), gl::Vec3(1, 0, 0));
        EXPECT_EQ(own->resolvedHighlight(), 1.0f);
        // Setting the emission and the highlight must leave the theme's base colour as it was.
        EXPECT_EQ(drawn(renderer), c.shown);
        engine.scene().destroy(*leg);
        engine.scene().destroy(*other);
    }

    // Meshes sharing a material (a colour variation given to both): only the selector's own
    // mesh changes.
    level->myColorIndex = Theme::A;
    gl::MaterialPtr shared = gl::makeMaterial();
    // Makes the base colour come from the property named by kColorProperty, as "colorProperty"
    // does in the Leg template.
    shared->renameInput(gl::ShaderInput::BaseColor,
                        std::string(LevelLegsColorSelector::kColorProperty));
    shared->setColor(skin);
    gl::MeshRenderer& left = mesh("LeftLeg", {shared});
    gl::MeshRenderer& right = mesh("RightLeg", {shared});
    auto& selector = left.sceneObject().addComponent<LevelLegsColorSelector>();
    selector.legsColors = {gl::Color::blue()};
    selector.myMesh = &left;
    selector.SetLevelColors();
    EXPECT_EQ(drawn(left), gl::Color::blue());
    EXPECT_EQ(drawn(right), skin);
    // The left mesh is blue while the material it was given still holds the skin colour, so the
    // selector must not write to the shared material itself.
    EXPECT_EQ(shared->color(), skin);
}

}  // namespace
}  // namespace game::test
