#pragma once
// Draws a model (a single primitive or a composite of primitive parts) with a list of
// materials, one per part's material index. Identical models and materials are drawn together
// in instanced batches, so a crowd of copies costs a few draw calls.
#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

#include <vector>

namespace gl {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(ModelPtr model, std::vector<MaterialPtr> materials);

    const ModelPtr& model() const { return model_; }
    void setModel(ModelPtr model) { model_ = std::move(model); }
    void setPrimitive(Primitive p) { model_ = Model::single(p); }

    // The shared materials: changing one changes every renderer that holds it.
    MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void setSharedMaterial(MaterialPtr m);
    // Replaces the whole list (and forgets any per-object copies made from the old one).
    void setSharedMaterials(std::vector<MaterialPtr> materials);

    // This renderer's own copy of material `index`, made from the shared one on first use and
    // kept from then on; later changes touch this renderer only. Null when the slot is empty.
    MaterialPtr material(size_t index = 0);
    // Every slot as this renderer's own copy.
    const std::vector<MaterialPtr>& materials();

    // The material drawn for a part's index: out-of-range indices use the last slot.
    const Material* materialForPart(int index) const;

    // A soft dark disc on the ground under this object (for things that move about).
    bool castsContactShadow() const { return contactShadow_; }
    void setCastsContactShadow(bool on) { contactShadow_ = on; }
    // Whether it casts the sun's shadow (on unless turned off: the ground, which only takes
    // shadows, costs the shadow map its whole area otherwise). Blended parts never cast.
    bool castsShadows() const { return castsShadows_; }
    void setCastsShadows(bool on) { castsShadows_ = on; }

private:
    ModelPtr model_;
    std::vector<MaterialPtr> materials_;
    std::vector<bool> instanced_;  // per slot: already this renderer's own copy
    bool contactShadow_ = false;
    bool castsShadows_ = true;
};

}  // namespace gl
