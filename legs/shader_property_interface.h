#pragma once
// Sets named shader properties on a list of materials by index. The property is set on the
// shared material itself, so everything drawn with it changes together.
#include "legs/shader_properties.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

#include <vector>

namespace game {

class ShaderPropertyInterface : public gl::Component {
public:
    std::vector<ShaderProperties> shadersAndProperties;

    // matIndex picks the entry of shadersAndProperties, propertyIndex the entry of its
    // properties. Indices outside the lists or a material that cannot be found are logged once
    // and skipped.
    void SetFloat(int matIndex, int propertyIndex, float value);
    void SetBool(int matIndex, int propertyIndex, bool value);
    void SetColor(int matIndex, int propertyIndex, gl::Color value);
    void SetVector4(int matIndex, int propertyIndex, gl::Vec4 value);

private:
    // The material and property name to write, or null after logging why not.
    gl::Material* resolve(int matIndex, int propertyIndex, const std::string** property);
    bool loggedProblem_ = false;
};

}  // namespace game
