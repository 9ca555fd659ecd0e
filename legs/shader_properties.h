#pragma once
// The records a ShaderPropertyInterface is filled with in content: one material and the shader
// properties of it that code sets by index.
#include "platform/render/material.h"

#include <string>
#include <vector>

namespace game {

struct PropertyNameAndValue {
    std::string propertyName;       // a label for authors; code never reads it
    std::string propertyReference;  // the shader property that is set
};

struct ShaderProperties {
    // The material's name, as it is called on the renderers that draw with it.
    std::string mat;
    std::vector<PropertyNameAndValue> properties;
    // The material itself: found by `mat` among the scene's renderers on first use, or given
    // directly by code that builds the object.
    gl::MaterialPtr material;
};

}  // namespace game
