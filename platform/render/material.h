#pragma once
// A material: the inputs of the lit shader under names that content chooses. Renderers share a
// material through a shared_ptr, so setting a property on it changes everything drawn with it;
// MeshRenderer::material() gives one renderer a copy of its own instead.
#include "platform/core/math.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace gl {

// What the lit shader reads from a material. Each input is looked up under a property name;
// the defaults below are the names the engine uses, and content can rename them per material
// (the legs' materials read their base colour from "Color_F8E92B3B", say).
enum class ShaderInput { BaseColor, EmissionColor, EmissionStrength, Highlight, Count };

class Material {
public:
    Material() = default;
    explicit Material(Color baseColor) { setColor(baseColor); }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // The base colour under the base-colour name ("_Color" unless renamed). Alpha below 1
    // draws the surface blended.
    Color color() const { return resolvedBaseColor(); }
    void setColor(Color c) { setColor(inputName(ShaderInput::BaseColor), c); }

    // Named properties. Non-finite values are refused with a log line (content errors must not
    // poison the frame). Reading a property that was never set gives the stated default.
    void setFloat(std::string_view name, float value);
    void setColor(std::string_view name, Color value);
    void setVector(std::string_view name, Vec4 value);
    float getFloat(std::string_view name, float fallback = 0.0f) const;
    Color getColor(std::string_view name, Color fallback = Color::black()) const;
    Vec4 getVector(std::string_view name, Vec4 fallback = Vec4(0.0f)) const;
    bool hasProperty(std::string_view name) const;

    const std::string& inputName(ShaderInput input) const {
        return inputNames_[static_cast<size_t>(input)];
    }
    void renameInput(ShaderInput input, std::string propertyName) {
        inputNames_[static_cast<size_t>(input)] = std::move(propertyName);
    }

    // The values the shader sees, resolved through the input names (base colour defaults to
    // white, emission to black, strength to 1, highlight to 0).
    Color resolvedBaseColor() const;
    Vec3 resolvedEmission() const;  // emission colour times strength
    float resolvedHighlight() const;

    // Bumped on every change; the renderer may cache resolved values by it.
    uint32_t version() const { return version_; }

private:
    std::string name_;
    // Colours and vectors share storage: a colour is a vector read as RGBA.
    std::map<std::string, Vec4, std::less<>> vectors_;
    std::map<std::string, float, std::less<>> floats_;
    std::string inputNames_[static_cast<size_t>(ShaderInput::Count)] = {
        "_Color", "_EmissionColor", "_EmissionStrength", "_Highlight"};
    uint32_t version_ = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr makeMaterial(Color baseColor = Color::white()) {
    return std::make_shared<Material>(baseColor);
}

}  // namespace gl
