#pragma once
// The interface's built-in pictures, drawn by our own code on first use and shared by name:
// "white", "circle", "ring", "rounded_box", "star", "heart", "coin", "key", "chest", "check",
// "hand", "arrow", "skull", "bolt". Silhouettes are white (an image's colour tints them); the
// coin, key, chest and heart carry their own colours.
#include "platform/ui/sprite.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gl {

class SpriteLibrary {
public:
    // Pixels per side of a generated sprite (>= 8).
    explicit SpriteLibrary(int size = 128);

    // The sprite of that name, or null (logged) for a name the library does not draw.
    std::shared_ptr<const Sprite> get(std::string_view name);
    static const std::vector<std::string>& names();

private:
    int size_;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> cache_;
};

// Draws one named sprite; false for an unknown name.
bool paintSprite(std::string_view name, int size, Sprite& out);

}  // namespace gl
