#pragma once
// A camera: orthographic or perspective projection of what its culling mask lets through.
// The conversions between screen, viewport and world are pure maths over the camera's
// transform (its scale is ignored) and the screen size, so they work with no window.
// Screen points are in pixels with the origin at the bottom left; viewport points run 0..1
// across the view; the z of a screen or viewport point is the distance in world units in front
// of the camera, along its forward axis.
#include "platform/core/component.h"
#include "platform/core/layers.h"
#include "platform/core/math.h"

namespace gl {

class Engine;

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    Vec3 pointAt(float distance) const { return origin + direction * distance; }
};

enum class CameraClear : uint8_t { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    // The camera the game means by "the main camera": the first active one tagged
    // "MainCamera", else the first active camera; null when there is none.
    static Camera* main(Engine& engine);

    bool orthographic() const { return orthographic_; }
    void setOrthographic(bool on) { orthographic_ = on; }
    // Half the view height in world units (orthographic); > 0.
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size);
    // Vertical field of view in degrees (perspective), 1..179.
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees);
    float nearClip() const { return near_; }
    float farClip() const { return far_; }
    void setClipPlanes(float nearPlane, float farPlane);

    LayerMask cullingMask() const { return cullingMask_; }
    void setCullingMask(LayerMask mask) { cullingMask_ = mask; }
    bool seesLayer(int layer) const {
        return layer >= 0 && layer < 32 && (cullingMask_ >> layer) & 1u;
    }

    CameraClear clearFlags() const { return clear_; }
    void setClearFlags(CameraClear c) { clear_ = c; }
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) { background_ = c; }
    // Cameras draw from the lowest depth to the highest.
    float depth() const { return depth_; }
    void setDepth(float d) { depth_ = d; }

    // The screen this camera draws to, in pixels: the render system's, or a 540 x 960 portrait
    // default when no render system is present.
    Vec2 screenSize() const;
    float aspect() const;

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;

    Vec3 worldToScreenPoint(const Vec3& world) const;
    Vec3 worldToViewportPoint(const Vec3& world) const;
    Vec3 screenToWorldPoint(const Vec3& screen) const;
    Vec3 viewportToWorldPoint(const Vec3& viewport) const;
    Vec3 screenToViewportPoint(const Vec3& screen) const;
    Vec3 viewportToScreenPoint(const Vec3& viewport) const;
    // From the near plane through the screen point, away from the camera.
    Ray screenPointToRay(const Vec2& screen) const;
    Ray viewportPointToRay(const Vec2& viewport) const;

private:
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    LayerMask cullingMask_ = kAllLayers;
    CameraClear clear_ = CameraClear::SolidColor;
    Color background_{0.19f, 0.30f, 0.47f, 1.0f};
    float depth_ = 0.0f;
};

}  // namespace gl
