#include "app/content_components.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_library.h"
#include "platform/ui/ui_system.h"

namespace gl::app {

void PrimitiveMesh::onCreate() {
    if (primitive < 0 || primitive >= int(Primitive::Count)) {
        logLine(concat(sceneObject().name(), ": PrimitiveMesh: no primitive ", primitive));
        return;
    }
    auto& renderer = sceneObject().addComponent<MeshRenderer>();
    renderer.setPrimitive(Primitive(primitive));
    renderer.setSharedMaterial(makeMaterial(color));
    renderer.setCastsContactShadow(castsContactShadow);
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

void ActiveSwitch::Show() {
    sceneObject().setActive(true);
}
void ActiveSwitch::Hide() {
    sceneObject().setActive(false);
}

void registerContentComponentTypes() {
    auto& types = ComponentTypes::instance();
    types.define<PrimitiveMesh>("PrimitiveMesh")
        .field("primitive", &PrimitiveMesh::primitive,
               {{"box", int(Primitive::Box)},
                {"sphere", int(Primitive::Sphere)},
                {"capsule", int(Primitive::Capsule)},
                {"cylinder", int(Primitive::Cylinder)},
                {"cone", int(Primitive::Cone)},
                {"plane", int(Primitive::Plane)},
                {"quad", int(Primitive::Quad)}})
        .field("color", &PrimitiveMesh::color)
        .field("castsContactShadow", &PrimitiveMesh::castsContactShadow);
    types.define<SpriteByName>("SpriteByName").field("sprite", &SpriteByName::sprite);
    types.define<ActiveSwitch>("ActiveSwitch")
        .operation("Show", &ActiveSwitch::Show)
        .operation("Hide", &ActiveSwitch::Hide);
    types.define<ButtonClick>("ButtonClick")
        .field("onClick", &ButtonClick::onClick)
        .field("clicks", &ButtonClick::clicks);
}

}  // namespace gl::app
