/*
 * Drives ShaderPropertyInterface by index pairs, material entry first and property second, and
 * reads the result back from a material. The fixture puts that material on one object's renderer
 * and the component on another, so the entry's name is what links them. One test checks written
 * values, the other that bad indices and unmatched names leave the material untouched.
 */
#include "legs/shader_property_interface.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace game {
namespace {

class ShaderPropertyInterfaceTest : public ::testing::Test {
protected:
    ShaderPropertyInterfaceTest() {
        shared = gl::makeMaterial();
        shared->setName("LegsMat");
        gl::SceneObject& model = engine.scene().createObject("Model");
        model.addComponent<gl::MeshRenderer>(nullptr, std::vector<gl::MaterialPtr>{shared});
        shaders = &engine.scene().createObject("Shaders").addComponent<ShaderPropertyInterface>();
        // The null material makes the component find its target through the name "LegsMat".
        shaders->shadersAndProperties.push_back(
            {"LegsMat", {{"glow", "_Glow"}, {"tint", "_Tint"}}, nullptr});
    }
    gl::Engine engine;
    gl::MaterialPtr shared;
    ShaderPropertyInterface* shaders = nullptr;
};

TEST_F(ShaderPropertyInterfaceTest, SetsTheNamedPropertyOnTheSharedMaterialFoundByName) {
    shaders->SetBool(0, 0, true);
    shaders->SetColor(0, 1, gl::Color::red());
    EXPECT_FLOAT_EQ(shared->getFloat("_Glow"), 1.0f);
    EXPECT_EQ(shared->getColor("_Tint"), gl::Color::red());
    shaders->SetVector4(0, 1, {1, 2, 3, 4});
    EXPECT_EQ(shared->getVector("_Tint"), gl::Vec4(1, 2, 3, 4));
    shaders->SetBool(0, 0, false);
    // The fallback of -1 tells a written 0 from a property that is absent.
    EXPECT_FLOAT_EQ(shared->getFloat("_Glow", -1), 0.0f);
}

TEST_F(ShaderPropertyInterfaceTest, IndicesOutsideTheListsAndUnknownMaterialsAreLoggedAndSkipped) {
    gl::LogCapture log;
    shaders->SetFloat(1, 0, 1);
    // The entry has two properties, so index 2 is the first one past the end.
    shaders->SetFloat(0, 2, 1);
    shaders->SetFloat(-1, 0, 1);
    EXPECT_TRUE(log.contains("no material 1"));
    shaders->shadersAndProperties[0].mat = "Missing";
    // With the pointer cleared, the name is the one way left to reach a material, and neither
    // "LegsMat" nor "Missing" exists after the rename.
    shaders->shadersAndProperties[0].material = nullptr;
    shared->setName("Other");
    shaders->SetFloat(0, 0, 1);
    EXPECT_FALSE(shared->hasProperty("_Glow"));
}

}  // namespace
}  // namespace game
