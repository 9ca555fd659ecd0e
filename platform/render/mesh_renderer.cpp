/*
 * Manages a renderer's material slots and swaps a shared material for a private copy on request.
 * The flags in instanced_ match materials_ slot by slot, so both must change together.
 */
#include "platform/render/mesh_renderer.h"

namespace gl {

MeshRenderer::MeshRenderer(ModelPtr model, std::vector<MaterialPtr> materials)
    : model_(std::move(model)) {
    setSharedMaterials(std::move(materials));
}

void MeshRenderer::setSharedMaterial(MaterialPtr m) {
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        instanced_.push_back(false);
    } else {
        materials_[0] = std::move(m);
        // The new material counts as shared again, so the next material() call copies it.
        instanced_[0] = false;
    }
}

void MeshRenderer::setSharedMaterials(std::vector<MaterialPtr> materials) {
    materials_ = std::move(materials);
    instanced_.assign(materials_.size(), false);
}

MaterialPtr MeshRenderer::material(size_t index) {
    if (index >= materials_.size() || !materials_[index]) return nullptr;
    if (!instanced_[index]) {
        // Other holders keep the original, since only this slot is pointed at the copy.
        auto copy = std::make_shared<Material>(*materials_[index]);
        copy->setName(materials_[index]->name() + " (Instance)");
        materials_[index] = std::move(copy);
        instanced_[index] = true;
    }
    return materials_[index];
}

const std::vector<MaterialPtr>& MeshRenderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i) material(i);
    return materials_;
}

const Material* MeshRenderer::materialForPart(int index) const {
    if (materials_.empty()) return nullptr;
    // With two slots, index 5 uses slot 1 and -1 uses slot 0. The empty check must come first, as
    // size() - 1 would wrap around.
    const size_t i = index < 0 ? 0 : std::min(size_t(index), materials_.size() - 1);
    return materials_[i].get();
}

}  // namespace gl
