#pragma once
// A picture an image shows: RGBA pixels (straight alpha, top row first) and a name for logs.
#include "platform/render/overlay.h"

#include <string>

namespace gl {

struct Sprite {
    std::string name;
    OverlayImage pixels;
    float aspect() const {
        return pixels.height > 0 ? float(pixels.width) / float(pixels.height) : 1.0f;
    }
};

}  // namespace gl
