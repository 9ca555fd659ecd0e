/*
 * Keeps a table of names indexed by layer number and reads it both ways: a linear search from name
 * to number, a bounds-checked index from number to name.
 */
#include "platform/core/layers.h"

namespace gl {

Layers::Layers() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
    names_[8] = "Ground";
}

int Layers::nameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so without this test an empty name would match the first
    // gap, layer 3 in the default table.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

const std::string& Layers::layerToName(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < kCount ? names_[layer] : none;
}

bool Layers::setName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) return false;
    names_[layer] = std::move(name);
    return true;
}

LayerMask Layers::mask(std::initializer_list<std::string_view> names) const {
    LayerMask m = 0;
    for (std::string_view n : names)
        if (int l = nameToLayer(n); l >= 0) m |= 1u << l;
    return m;
}

}  // namespace gl
