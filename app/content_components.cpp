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

namespace gl::app {

PrimitiveMesh::PrimitiveMesh() {
    setPrimitive(Primitive::Box);
    setSharedMaterial(makeMaterial(Color::white()));
}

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
    const Color kept = m->color();
    m->renameInput(ShaderInput::BaseColor, std::move(property));
    m->setColor(kept);
}

void PrimitiveMesh::setMaterialName(std::string name) {
    materialName_ = std::move(name);
    if (const MaterialPtr& m = sharedMaterial()) m->setName(materialName_);
}

void PrimitiveMesh::onCreate() {
    if (materialName_.empty()) return;
    // The first mesh of the scene under this name keeps its own material; the others take it.
    for (const PrimitiveMesh* first : sceneObject().scene().findComponents<PrimitiveMesh>()) {
        if (first->materialName_ != materialName_) continue;
        if (first != this && first->sharedMaterial()) setSharedMaterial(first->sharedMaterial());
        return;
    }
}

void SpriteByName::onCreate() {
    auto* image = sceneObject().getComponent<Image>();
    auto* ui = engine().system<UiSystem>();
    if (!image || !ui) {
        logLine(concat(sceneObject().name(), ": SpriteByName needs an Image and the interface"));
        return;
    }
    if (auto s = ui->sprites().get(sprite)) image->setSprite(std::move(s));
}

void ButtonClick::onCreate() {
    auto* button = sceneObject().getComponent<Button>();
    if (!button) {
        logLine(concat(sceneObject().name(), ": ButtonClick needs a Button"));
        return;
    }
    Ref<ButtonClick> self(this);
    button->addOnClick([self] {
        if (!self) return;
        ++self->clicks;
        self->onClick.invoke();
    });
}

void EnableEvent::onEnable() {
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
                               &PrimitiveMesh::setMaterialName);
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
