/*
 * Writes shader properties by index: each setter goes through resolve, which checks both indices,
 * finds the shared material and hands back the property's name. A material found by name is kept
 * in its entry, so later calls skip the scene search. A failed call writes nothing and leaves the
 * caller unaware of it.
 */
#include "legs/shader_property_interface.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/render/mesh_renderer.h"

namespace game {

namespace {

// Takes the first name match in the order the scene returns its renderers, so material names need
// to be unique among them. Empty material slots are skipped.
gl::MaterialPtr findSharedMaterial(const gl::Scene& scene, const std::string& name) {
    for (const gl::MeshRenderer* renderer : scene.findComponents<gl::MeshRenderer>())
        for (const gl::MaterialPtr& m : renderer->sharedMaterials())
            if (m && m->name() == name) return m;
    return nullptr;
}

}  // namespace

gl::Material* ShaderPropertyInterface::resolve(int matIndex, int propertyIndex,
                                               const std::string** property) {
    // One flag covers every kind of failure: after a bad index has been logged, a material missing
    // later on the same component stays silent.
    auto fail = [&](const std::string& why) -> gl::Material* {
        if (!loggedProblem_)
            gl::logLine(gl::concat("ShaderPropertyInterface '", sceneObject().name(), "': ", why));
        loggedProblem_ = true;
        return nullptr;
    };
    if (matIndex < 0 || size_t(matIndex) >= shadersAndProperties.size())
        return fail(
            gl::concat("no material ", matIndex, " (", shadersAndProperties.size(), " listed)"));
    ShaderProperties& entry = shadersAndProperties[size_t(matIndex)];
    if (propertyIndex < 0 || size_t(propertyIndex) >= entry.properties.size())
        return fail(gl::concat("material ", matIndex, " has no property ", propertyIndex));
    // Only a success is cached. A name that is not found is searched for again on each call, so a
    // renderer added later can still supply it.
    if (!entry.material && !entry.mat.empty())
        entry.material = findSharedMaterial(sceneObject().scene(), entry.mat);
    if (!entry.material) return fail(gl::concat("material '", entry.mat, "' is not in the scene"));
    *property = &entry.properties[size_t(propertyIndex)].propertyReference;
    return entry.material.get();
}

void ShaderPropertyInterface::SetFloat(int matIndex, int propertyIndex, float value) {
    const std::string* property = nullptr;
    if (gl::Material* m = resolve(matIndex, propertyIndex, &property))
        m->setFloat(*property, value);
}

void ShaderPropertyInterface::SetBool(int matIndex, int propertyIndex, bool value) {
    // Booleans are written as a float, 1 for true and 0 for false, through the same index checks.
    SetFloat(matIndex, propertyIndex, value ? 1.0f : 0.0f);
}

void ShaderPropertyInterface::SetColor(int matIndex, int propertyIndex, gl::Color value) {
    const std::string* property = nullptr;
    if (gl::Material* m = resolve(matIndex, propertyIndex, &property))
        m->setColor(*property, value);
}

void ShaderPropertyInterface::SetVector4(int matIndex, int propertyIndex, gl::Vec4 value) {
    const std::string* property = nullptr;
    if (gl::Material* m = resolve(matIndex, propertyIndex, &property))
        m->setVector(*property, value);
}

}  // namespace game
