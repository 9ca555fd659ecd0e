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
#include <vector>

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

    // Light the surface gives off whatever lights it (lava, a lamp); black for none.
    Color emission() const;
    void setEmission(Color emission);

private:
    int primitive_ = int(Primitive::Box);
    std::string materialName_;
};

// A MeshRenderer drawing a model of several primitives, each in one of a list of colours: a
// crate with its boards and corner posts, a boat, a crane, as one object. Hiding the renderer
// hides the whole model (a broken crate hides its own mesh and shows its planks). Materials
// are there from the load on, one per colour, in list order.
class CompositeMesh final : public MeshRenderer {
public:
    CompositeMesh();  // no parts, one white colour

    // Each part is painted with the entry of the colour list its `materialIndex` names ("color"
    // in content), clamped to the list as the renderer clamps every part's material.
    const std::vector<ModelPart>& parts() const { return parts_; }
    void setParts(std::vector<ModelPart> parts);
    const std::vector<Color>& colors() const { return colors_; }
    void setColors(std::vector<Color> colors);  // an empty list keeps one white colour
    // Emission per colour, in the same order; colours past its end give off none.
    const std::vector<Color>& emissions() const { return emissions_; }
    void setEmissions(std::vector<Color> emissions);
    // The property every material reads its base colour from, as for PrimitiveMesh.
    const std::string& colorProperty() const { return colorProperty_; }
    void setColorProperty(std::string property);  // empty: refused, logged
    // The name of the first colour's material, shared by name as PrimitiveMesh's is: the
    // body of a shoe or a leg flashes with the rest of its leg, its sole and laces do not.
    const std::string& materialName() const { return materialName_; }
    void setMaterialName(std::string name);

    void onCreate() override;

private:
    void rebuildMaterials();
    std::string colorProperty_ = "_Color";
    std::string materialName_;
    std::vector<ModelPart> parts_;
    std::vector<Color> colors_{Color::white()};
    std::vector<Color> emissions_;
};

// One look of an OutfitPicker: a colour for each of its pieces, and the objects only this look
// shows (a hat, a helmet).
struct Outfit {
    std::vector<Color> colors;
    std::vector<Ref<SceneObject>> shown;
};

// Dresses each copy of a template in one of several looks, so a crowd of one template is not
// a crowd of twins. The look follows from the object's own handle rather than the game's random
// numbers, which every seeded run and its recorded outcome depend on.
class OutfitPicker final : public Component {
public:
    std::vector<Ref<MeshRenderer>> pieces;  // recoloured on their own material copies
    std::vector<Outfit> outfits;
    int chosen = -1;  // the look worn, -1 before creation (for the report)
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
