#pragma once
// The 32 named layers of the project. Content and the physics collision matrix refer to layers
// by name; a mask has bit n set for layer n.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace gl {

using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

class Layers {
public:
    static constexpr int kCount = 32;
    Layers();

    // -1 when no layer has that name.
    int nameToLayer(std::string_view name) const;
    const std::string& layerToName(int layer) const;  // "" outside 0..31 or unnamed
    // Names a free or existing layer; false if `layer` is outside 0..31.
    bool setName(int layer, std::string name);
    // The mask of the named layers; unknown names add nothing.
    LayerMask mask(std::initializer_list<std::string_view> names) const;

    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUI = 5;
    static constexpr int kGround = 8;

private:
    std::array<std::string, kCount> names_;
};

}  // namespace gl
