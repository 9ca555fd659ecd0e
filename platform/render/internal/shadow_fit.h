#pragma once
// Where the sun's shadow map lies (internal): one map fitted to what a camera sees of the
// ground, so its texels go where the player looks. Pure maths, no GL.
#include "platform/core/math.h"

namespace gl::internal {

struct ShadowFit {
    Mat4 viewProjection{1.0f};  // world to the map's clip space, as the sun sees it
    float texelSize = 0.0f;     // scene units one texel covers (its wider side)
};

// The sun looks along -toSun (unit length) at the part of the camera's view between heights
// `bottom` and `top`, the band where shadows fall on the ground and on what stands on it;
// `reach` scene units of height above that band still cast into it. The map's edges move in
// whole texels as the camera slides, so a shadow's edge does not crawl from frame to frame.
ShadowFit fitShadowToView(const Mat4& cameraViewProjection, Vec3 toSun, float bottom, float top,
                          float reach, int mapSize);

}  // namespace gl::internal
