// Materials' named properties and the shared-versus-own-copy rule of renderers (no GL).
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/mesh_renderer.h"

#include <gtest/gtest.h>
#include <cmath>

namespace gl {
namespace {

TEST(Material, NamedPropertiesFeedTheShaderInputs) {
    Material m(Color::red());
    EXPECT_EQ(m.getColor("_Color"), Color::red());
    EXPECT_EQ(m.resolvedEmission(), Vec3(0.0f));
    m.setColor("_EmissionColor", Color{1, 0.5f, 0, 1});
    m.setFloat("_EmissionStrength", 2.0f);
    EXPECT_EQ(m.resolvedEmission(), Vec3(2, 1, 0));
    // Content names its own property: the shader input follows the new name.
    m.renameInput(ShaderInput::EmissionColor, "Color_F8E92B3B");
    EXPECT_EQ(m.resolvedEmission(), Vec3(0.0f));
    m.setColor("Color_F8E92B3B", Color::green());
    EXPECT_EQ(m.resolvedEmission(), Vec3(0, 2, 0));
    m.setVector("_Highlight", Vec4(1));  // a vector is not the float input
    EXPECT_EQ(m.resolvedHighlight(), 0.0f);
    m.setFloat("_Highlight", 1.0f);
    EXPECT_EQ(m.resolvedHighlight(), 1.0f);
}

TEST(Material, NonFiniteValuesAreRefusedAndLogged) {
    Material m;
    m.setFloat("_Highlight", 0.5f);
    const uint32_t version = m.version();
    LogCapture log;
    m.setFloat("_Highlight", std::nanf(""));
    m.setColor("_Color", Color{INFINITY, 0, 0, 1});
    EXPECT_EQ(m.getFloat("_Highlight"), 0.5f);
    EXPECT_EQ(m.color(), Color::white());
    EXPECT_EQ(m.version(), version);
    EXPECT_EQ(log.lines().size(), 2u);
}

class RendererMaterials : public ::testing::Test {
protected:
    MeshRenderer& add() {
        return engine.scene().createObject("R").addComponent<MeshRenderer>(
            Model::single(Primitive::Box), std::vector<MaterialPtr>{shared, second});
    }
    Engine engine;
    MaterialPtr shared = makeMaterial(Color::white());
    MaterialPtr second = makeMaterial(Color::blue());
};

TEST_F(RendererMaterials, OwnCopyIsMadeOnceAndLeavesTheSharedOneAlone) {
    MeshRenderer& a = add();
    MeshRenderer& b = add();
    const MaterialPtr own = a.material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a.material(), own);  // the same copy from then on
    EXPECT_EQ(a.sharedMaterial(), own);
    own->setColor(Color::red());
    EXPECT_EQ(shared->color(), Color::white());
    EXPECT_EQ(b.sharedMaterial(), shared);
    EXPECT_EQ(a.sharedMaterials()[1], second);  // other slots stay shared
}

TEST_F(RendererMaterials, MaterialListsCoverEverySlotAndCanBeReplaced) {
    MeshRenderer& a = add();
    const auto& own = a.materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], shared);
    EXPECT_NE(own[1], second);
    EXPECT_EQ(own[1]->color(), Color::blue());

    auto variation = makeMaterial(Color::green());
    a.setSharedMaterials({variation});
    EXPECT_EQ(a.materialForPart(0), variation.get());
    EXPECT_EQ(a.materialForPart(5), variation.get());  // past the end: the last slot
    EXPECT_NE(a.material(0), variation);               // a fresh copy of the new list
    EXPECT_EQ(a.material(3), nullptr);
}

}  // namespace
}  // namespace gl
