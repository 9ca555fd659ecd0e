/*
 * Supplies components that scene content can be built from: meshes made of primitives, a picker of
 * looks, and small pieces that tie buttons, sprites, activation and scene loads to data. The two
 * mesh types turn plain values into models and materials in their setters, then look for a
 * material to share by name when they are created. The other components act in their creation or
 * enable hooks, or when an operation is called. registerContentComponentTypes binds the members
 * and operations to the names used in data.
 */
#include "app/content_components.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_library.h"
#include "platform/ui/ui_system.h"

#include <algorithm>

namespace gl::app {

// Starts as a white box, so the mesh can be drawn before a property is set.
PrimitiveMesh::PrimitiveMesh() {
    setPrimitive(Primitive::Box);
    setSharedMaterial(makeMaterial(Color::white()));
}

// Refuses an index outside the enum and keeps the last good one, so primitive_ can be cast to
// Primitive at any time. Count itself is already out of range.
void PrimitiveMesh::setPrimitiveIndex(int primitive) {
    if (primitive < 0 || primitive >= int(Primitive::Count)) {
        logLine(concat("PrimitiveMesh: no primitive ", primitive, "; it stays a ",
                       primitiveName(Primitive(primitive_))));
        return;
    }
    primitive_ = primitive;
    setPrimitive(Primitive(primitive));
}

Color PrimitiveMesh::color() const {
    const MaterialPtr& m = sharedMaterial();
    return m ? m->color() : Color::white();
}

// Changes the material in place, so other meshes holding the same one change colour with it. A new
// material is made only when there is none.
void PrimitiveMesh::setColor(Color color) {
    if (const MaterialPtr& m = sharedMaterial())
        m->setColor(color);
    else
        setSharedMaterial(makeMaterial(color));
}

std::string PrimitiveMesh::colorProperty() const {
    const MaterialPtr& m = sharedMaterial();
    return m ? m->inputName(ShaderInput::BaseColor) : std::string();
}

void PrimitiveMesh::setColorProperty(std::string property) {
    const MaterialPtr& m = sharedMaterial();
    if (!m) return;
    if (property.empty()) {
        logLine("PrimitiveMesh: an empty colorProperty is refused; the colour keeps its property");
        return;
    }
    // The colour is read under the old name and written back after the rename, so that it is
    // stored under the new one.
    const Color kept = m->color();
    m->renameInput(ShaderInput::BaseColor, std::move(property));
    m->setColor(kept);
}

// Only names the material; the search for one to share waits for onCreate.
void PrimitiveMesh::setMaterialName(std::string name) {
    materialName_ = std::move(name);
    if (const MaterialPtr& m = sharedMaterial()) m->setName(materialName_);
}

namespace {

// The first mesh of the scene whose first material carries `name` keeps it; every other mesh
// under the name takes that one in place of its own.
void shareNamedMaterial(MeshRenderer& self, const std::string& name) {
    if (name.empty()) return;
    // The search includes the mesh itself, so when it is the first to carry the name it keeps its
    // own material and the loop ends. Of a red and a blue mesh under one name, with the red one
    // found first, the blue one turns red. Only first materials are compared, so a name on a later
    // slot would not be found.
    for (const MeshRenderer* first : self.sceneObject().scene().findComponents<MeshRenderer>()) {
        const MaterialPtr& m = first->sharedMaterial();
        if (!m || m->name() != name) continue;
        if (first != &self) self.setSharedMaterial(m);
        return;
    }
}

}  // namespace

void PrimitiveMesh::onCreate() {
    shareNamedMaterial(*this, materialName_);
}

Color PrimitiveMesh::emission() const {
    const MaterialPtr& m = sharedMaterial();
    return m ? m->getColor(m->inputName(ShaderInput::EmissionColor)) : Color::black();
}

// Unlike setColor, this makes no material: without one the value is dropped, and emission() goes
// on returning black.
void PrimitiveMesh::setEmission(Color emission) {
    if (const MaterialPtr& m = sharedMaterial())
        m->setColor(m->inputName(ShaderInput::EmissionColor), emission);
}

CompositeMesh::CompositeMesh() {
    setModel(std::make_shared<Model>());
    rebuildMaterials();
}

// Builds a new Model instead of editing the current one, so whoever still holds the old one sees
// no change. parts_ keeps the list for the getter.
void CompositeMesh::setParts(std::vector<ModelPart> parts) {
    parts_ = std::move(parts);
    auto model = std::make_shared<Model>();
    model->parts = parts_;
    setModel(std::move(model));
}

void CompositeMesh::setColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    // The list is never left empty, so there is at least one material for index 0.
    if (colors_.empty()) colors_.push_back(Color::white());
    rebuildMaterials();
}

// Matched to the colours by index. The list may be shorter, which leaves the remaining materials
// as they were made, or longer, in which case the extra entries have no effect.
void CompositeMesh::setEmissions(std::vector<Color> emissions) {
    emissions_ = std::move(emissions);
    rebuildMaterials();
}

void CompositeMesh::setColorProperty(std::string property) {
    if (property.empty()) {
        logLine("CompositeMesh: an empty colorProperty is refused; the colours keep theirs");
        return;
    }
    colorProperty_ = std::move(property);
    rebuildMaterials();
}

// Renames the first material at once and keeps the name, so that a later rebuild can put it back.
void CompositeMesh::setMaterialName(std::string name) {
    materialName_ = std::move(name);
    if (const MaterialPtr& m = sharedMaterial()) m->setName(materialName_);
}

void CompositeMesh::onCreate() {
    shareNamedMaterial(*this, materialName_);
}

// Makes one material for each colour, in the same order, because the parts refer to colours by
// index. Three colours with one emission give three materials, of which only the first has its
// emission set here.
void CompositeMesh::rebuildMaterials() {
    std::vector<MaterialPtr> materials;
    for (size_t i = 0; i < colors_.size(); ++i) {
        MaterialPtr m = makeMaterial();
        // The rename comes before setColor, so the colour is stored under colorProperty_.
        m->renameInput(ShaderInput::BaseColor, colorProperty_);
        m->setColor(colors_[i]);
        if (i < emissions_.size())
            m->setColor(m->inputName(ShaderInput::EmissionColor), emissions_[i]);
        // Only the first material takes the name, as that is the slot shareNamedMaterial compares.
        if (i == 0 && !materialName_.empty()) m->setName(materialName_);
        materials.push_back(std::move(m));
    }
    setSharedMaterials(std::move(materials));
}

// Picks a look from the object's handle and applies it once. The same handle and number of outfits
// give the same look, with no random draw; an empty list leaves the object as it is.
void OutfitPicker::onCreate() {
    if (outfits.empty()) return;
    // Neighbouring handles must not wear neighbouring looks: the index and generation are
    // mixed before the look is taken from the high bits.
    const Handle h = sceneObject().handle();
    const uint32_t mixed = (h.index * 2654435761u) ^ (h.generation * 40503u + 0x9e37u);
    // Unsigned arithmetic keeps the remainder between 0 and size - 1. With four outfits and
    // generation 0, index 0 mixes to 40503 and gives 158 % 4 = 2, while index 1 gives outfit 0.
    chosen = int(((mixed >> 8) ^ (mixed >> 20)) % uint32_t(outfits.size()));
    // The other looks are hidden before the chosen one is shown, so an object listed in several
    // outfits ends up active if the chosen one includes it.
    for (size_t k = 0; k < outfits.size(); ++k)
        for (const Ref<SceneObject>& o : outfits[k].shown)
            if (o && int(k) != chosen) o->setActive(false);
    const Outfit& look = outfits[size_t(chosen)];
    for (const Ref<SceneObject>& o : look.shown)
        if (o) o->setActive(true);
    // Pieces and colours pair by index and the shorter list ends the loop. An empty piece is
    // skipped without shifting the pairs after it.
    for (size_t i = 0; i < pieces.size() && i < look.colors.size(); ++i)
        if (pieces[i])
            if (const MaterialPtr m = pieces[i]->material(0)) m->setColor(look.colors[i]);
}

void SpriteByName::onCreate() {
    auto* image = sceneObject().getComponent<Image>();
    auto* ui = engine().system<UiSystem>();
    if (!image || !ui) {
        logLine(concat(sceneObject().name(), ": SpriteByName needs an Image and the interface"));
        return;
    }
    // When the library has no sprite of that name, the image keeps the one it has.
    if (auto s = ui->sprites().get(sprite)) image->setSprite(std::move(s));
}

void ButtonClick::onCreate() {
    auto* button = sceneObject().getComponent<Button>();
    if (!button) {
        logLine(concat(sceneObject().name(), ": ButtonClick needs a Button"));
        return;
    }
    // The listener holds a Ref, not a bare `this`, and tests it on each click, so a click that
    // comes after the component is gone does nothing. The count goes up before the event, so its
    // handlers already see the new number.
    Ref<ButtonClick> self(this);
    button->addOnClick([self] {
        if (!self) return;
        ++self->clicks;
        self->onClick.invoke();
    });
}

void EnableEvent::onEnable() {
    // Calls Fire by name, so the string has to match the operation registered for EnableEvent
    // below. It runs on each enable, not just the first.
    invoke("Fire", delay);
}

void EnableEvent::Fire() {
    onEnabled.invoke();
}

void ActiveSwitch::Show() {
    sceneObject().setActive(true);
}
void ActiveSwitch::Hide() {
    sceneObject().setActive(false);
}

void SceneSwitch::Load() {
    engine().loadScene(std::string_view(sceneName));
}

// Entries bound as properties go through their setters, so values from data get the same checks as
// values set in code; fields are bound to the members directly. The strings are what data refers
// to, so renaming one breaks content that uses it.
void registerContentComponentTypes() {
    auto& types = ComponentTypes::instance();
    types.define<PrimitiveMesh>("PrimitiveMesh")
        .property<int>("primitive", &PrimitiveMesh::primitiveIndex,
                       &PrimitiveMesh::setPrimitiveIndex,
                       {{"box", int(Primitive::Box)},
                        {"sphere", int(Primitive::Sphere)},
                        {"capsule", int(Primitive::Capsule)},
                        {"cylinder", int(Primitive::Cylinder)},
                        {"cone", int(Primitive::Cone)},
                        {"plane", int(Primitive::Plane)},
                        {"quad", int(Primitive::Quad)}})
        .property<Color>("color", &PrimitiveMesh::color, &PrimitiveMesh::setColor)
        .property<bool>("castsContactShadow", &PrimitiveMesh::castsContactShadow,
                        &PrimitiveMesh::setCastsContactShadow)
        .property<bool>("castsShadows", &PrimitiveMesh::castsShadows,
                        &PrimitiveMesh::setCastsShadows)
        .property<std::string>("colorProperty", &PrimitiveMesh::colorProperty,
                               &PrimitiveMesh::setColorProperty)
        .property<std::string>("material", &PrimitiveMesh::materialName,
                               &PrimitiveMesh::setMaterialName)

        .property<Color>("emission", &PrimitiveMesh::emission, &PrimitiveMesh::setEmission);
    // A part's "color" is a number, not a colour: with the colours red and blue, 1 paints the part
    // blue.
    types.defineRecord<ModelPart>("MeshPart")
        .field("primitive", &ModelPart::primitive,
               {{"box", Primitive::Box},
                {"sphere", Primitive::Sphere},
                {"capsule", Primitive::Capsule},
                {"cylinder", Primitive::Cylinder},
                {"cone", Primitive::Cone},
                {"plane", Primitive::Plane},
                {"quad", Primitive::Quad}})
        .field("position", &ModelPart::position)
        .range(-10000, 10000)  // scene units, in the object's space
        .field("rotation", &ModelPart::rotation)
        .field("scale", &ModelPart::scale)
        .range(-10000, 10000)
        .field("color", &ModelPart::materialIndex)
        .range(0, 255);  // index into the mesh's colours
    // Colours, emissions and colorProperty may be set in any order, since each setter rebuilds the
    // materials from everything stored so far.
    types.define<CompositeMesh>("CompositeMesh")
        .property<std::vector<Color>>("colors", &CompositeMesh::colors, &CompositeMesh::setColors)
        .property<std::vector<Color>>("emissions", &CompositeMesh::emissions,
                                      &CompositeMesh::setEmissions)
        .property<std::vector<ModelPart>>("parts", &CompositeMesh::parts, &CompositeMesh::setParts)
        .property<std::string>("colorProperty", &CompositeMesh::colorProperty,
                               &CompositeMesh::setColorProperty)
        .property<bool>("castsContactShadow", &CompositeMesh::castsContactShadow,
                        &CompositeMesh::setCastsContactShadow)
        .property<bool>("castsShadows", &CompositeMesh::castsShadows,
                        &CompositeMesh::setCastsShadows)
        .property<std::string>("material", &CompositeMesh::materialName,
                               &CompositeMesh::setMaterialName);
    types.defineRecord<Outfit>("Outfit")
        .field("colors", &Outfit::colors)
        .field("shown", &Outfit::shown);
    types.define<OutfitPicker>("OutfitPicker")
        .field("pieces", &OutfitPicker::pieces)
        .field("outfits", &OutfitPicker::outfits)
        .field("chosen", &OutfitPicker::chosen)
        .range(-1, 1000);
    types.define<SpriteByName>("SpriteByName").field("sprite", &SpriteByName::sprite);
    types.define<EnableEvent>("EnableEvent")
        .field("delay", &EnableEvent::delay)
        .range(0, 3600)  // seconds
        .field("onEnabled", &EnableEvent::onEnabled)
        .operation("Fire", &EnableEvent::Fire);
    types.define<ActiveSwitch>("ActiveSwitch")
        .operation("Show", &ActiveSwitch::Show)
        .operation("Hide", &ActiveSwitch::Hide);
    types.define<SceneSwitch>("SceneSwitch")
        .field("sceneName", &SceneSwitch::sceneName)
        .operation("Load", &SceneSwitch::Load);
    types.define<ButtonClick>("ButtonClick")
        .field("onClick", &ButtonClick::onClick)
        .field("clicks", &ButtonClick::clicks)
        .range(0, 1e9);  // clicks
}

}  // namespace gl::app
