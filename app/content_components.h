#pragma once
// Small components through which content sets up engine pieces that are built from code objects
// rather than plain values: a mesh from a primitive and a colour, a sprite by name, and a
// button's click as a content event.
#include "platform/core/component.h"
#include "platform/core/component_types.h"
#include "platform/core/math.h"

#include <string>

namespace gl::app {

// Adds a MeshRenderer drawing one primitive in one colour ("box", "sphere", ...).
class PrimitiveMesh final : public Component {
public:
    int primitive = 0;  // Primitive, by name in content
    Color color = Color::white();
    bool castsContactShadow = false;
    void onCreate() override;
};

// Shows the named sprite of the interface's library on the object's Image.
class SpriteByName final : public Component {
public:
    std::string sprite;
    void onCreate() override;
};

// Calls a content event when the object's Button is clicked.
class ButtonClick final : public Component {
public:
    ContentEvent onClick;
    int clicks = 0;  // how many times it fired, for the report
    void onCreate() override;
};

// Shows or hides its own object, for content events ("show the cool-down when the stomp button
// is pressed"): a component's operations can be called by name, an object's flag cannot.
class ActiveSwitch final : public Component {
public:
    void Show();
    void Hide();
};

// Registers the components above with their content fields and operations.
void registerContentComponentTypes();

}  // namespace gl::app
