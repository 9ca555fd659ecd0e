#pragma once
// The screen-space layer drawn over the 3D scene: textured, tinted quads in drawing order. The
// interface fills it each frame; the renderer draws it last, with alpha blending, no depth test.
// Images are uploaded once and named by id; id 0 is a plain white pixel (a flat colour quad).
// Header-only data: no graphics calls here, so it fills the same with no window (headless).
#include "platform/core/math.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace gl {

using OverlayImageId = uint32_t;

struct OverlayImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, top row first
    uint32_t version = 0;       // bumped on every change, so the renderer re-uploads
};

struct OverlayQuad {
    // Corners in screen pixels (origin bottom left, y up), counter-clockwise from bottom left.
    Vec2 corners[4];
    Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};  // uv (0,0) is the image's top left
    Color color = Color::white();
    OverlayImageId image = 0;
};

class Overlay {
public:
    OverlayImageId addImage(OverlayImage image) {
        const OverlayImageId id = nextId_++;
        image.version = 1;
        images_.emplace(id, std::move(image));
        return id;
    }
    void replaceImage(OverlayImageId id, OverlayImage image) {
        auto it = images_.find(id);
        if (it == images_.end()) return;
        image.version = it->second.version + 1;
        it->second = std::move(image);
    }
    void removeImage(OverlayImageId id) { images_.erase(id); }
    const OverlayImage* image(OverlayImageId id) const {
        auto it = images_.find(id);
        return it == images_.end() ? nullptr : &it->second;
    }
    const std::unordered_map<OverlayImageId, OverlayImage>& images() const { return images_; }

    // The frame's quads: cleared by the interface before it fills them again.
    void clearQuads() { quads_.clear(); }
    void push(const OverlayQuad& quad) { quads_.push_back(quad); }
    const std::vector<OverlayQuad>& quads() const { return quads_; }

private:
    std::unordered_map<OverlayImageId, OverlayImage> images_;
    std::vector<OverlayQuad> quads_;
    OverlayImageId nextId_ = 1;
};

}  // namespace gl
