#pragma once
// Small components through which content sets up engine pieces that are built from code objects
// rather than plain values: a mesh from a primitive and a colour, a sprite by name, and a
// button's click as a content event.
#include "platform/core/component.h"
#include "platform/core/component_types.h"
#include "platform/core/math.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

#include <string>

namespace gl::app {

// A MeshRenderer drawing one primitive ("box", "sphere", ...) with a material of its own in one
// colour. It is the renderer itself, so content can wire it wherever a MeshRenderer is asked for
// (the mesh a colour theme recolours, a theme's variation), and its material is there from the
// load on, on hidden objects too.
class PrimitiveMesh final : public MeshRenderer {
public:
    PrimitiveMesh();  // a white box

    int primitiveIndex() const { return primitive_; }  // a Primitive, by name in content
    void setPrimitiveIndex(int primitive);             // out of range: logged, kept
    // The base colour of the material drawn (a colour theme may have replaced it).
    Color color() const;
    void setColor(Color color);
    // The material property the base colour is read from: "_Color" unless content renames it
    // (the legs read theirs from the property their colour theme sets). The colour carries over.
    std::string colorProperty() const;
    void setColorProperty(std::string property);
    // The name of the material drawn. Empty: a material of this mesh's own. Named: every
    // PrimitiveMesh of the scene under the same name draws with one shared material, the first
    // created one's, so code that sets a property on it by name (the legs' highlight and flash)
    // changes all of them together.
    const std::string& materialName() const { return materialName_; }
    void setMaterialName(std::string name);

    void onCreate() override;

private:
    int primitive_ = int(Primitive::Box);
    std::string materialName_;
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

// Calls a content event `delay` seconds of game time after its object is shown, for work that
// content must start itself (a theme selector whose colours no code applies). Every showing
// calls it again.
class EnableEvent final : public Component {
public:
    float delay = 0.0f;  // seconds of game time, 0..3600
    ContentEvent onEnabled;
    void onEnable() override;
    void Fire();
};

// Shows or hides its own object, for content events ("show the cool-down when the stomp button
// is pressed"): a component's operations can be called by name, an object's flag cannot.
class ActiveSwitch final : public Component {
public:
    void Show();
    void Hide();
};

// Loads a scene of the build list by name, for a button's click ("back to the game").
class SceneSwitch final : public Component {
public:
    std::string sceneName;  // a name of the build list; an unknown one is logged, nothing loads
    void Load();
};

// Registers the components above with their content fields and operations.
void registerContentComponentTypes();

}  // namespace gl::app
