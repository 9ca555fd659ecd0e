#pragma once
// Press and hold to cut: a marker follows the pointer from the first held frame; once the
// pointer has been held for `timeToStart` seconds a new line starts that traces the scissor
// point until the pointer is released. The waiting is shown by a canvas with a filling bar.
// Every hold that passes the wait makes its own line; the lines stay in the scene.
#include "platform/core/component.h"
#include "platform/core/component_types.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "tools/line_drawer_for_cutting.h"

#include <vector>

namespace game {

using LineCutEven = gl::Event<>;

class CuttingMarker : public gl::Component {
public:
    // Raised by ClearLines; every cutting line ends itself on it.
    static LineCutEven OnCuttingDone;

    gl::Ref<gl::SceneObject> myMarker;  // follows the pointer; set by content
    // This object's position minus the pointer's world point at a hold's start.
    gl::Vec3 mOffset{0.0f};
    float mZCoord = 0.0f;       // screen depth (world units in front of the camera) of this object
    gl::Vec3 myPosition{0.0f};  // kept for content; not read
    float timeToStart = 2.0f;   // seconds (>= 0) the pointer must be held before a line starts
    gl::Ref<gl::SceneObject> waitingCanvas;  // shown while a hold is timed; set by content
    gl::Ref<gl::Image> barFiller;            // fill 0..1 of the waiting time; set by content
    bool HoldingButtonDown = false;          // the pointer is held in this frame
    bool hasPassedWaiting = false;           // the current hold has lasted timeToStart
    bool hasStartedLine = false;             // a line is being drawn for the current hold
    float currentTime = 0.0f;                // seconds of the current hold, while waiting
    // Copied for each hold that passes the wait, under myMarker, so a scissor point inside
    // the template travels with the marker. Its root carries the LineDrawerForCutting.
    gl::TemplateRef lineDrawerPrefab;
    gl::Ref<LineDrawerForCutting> lineDrawer;                // the line of the current hold
    gl::ContentEvent OnCuttingStarted;                       // when a line starts
    gl::ContentEvent OnCuttingStopped;                       // when the pointer is released
    std::vector<gl::Ref<LineDrawerForCutting>> lineDrawers;  // every line made so far
    // Lowest (x) and highest (y) horizontal viewport position, 0..1, the marker may take.
    gl::Vec2 clampXVector{0.0f, 1.0f};

    // Seconds a hold may fall short of timeToStart and still pass: a sum of float frame steps
    // drifts below the time it stands for (a hundred steps of 0.02 s add up to 1.99999), and a
    // hold of the full wait must not lose a frame to that.
    static constexpr float kWaitRounding = 1e-4f;
    // Lowest and highest vertical viewport position of the marker.
    static constexpr float kMinViewportY = 0.1f;
    static constexpr float kMaxViewportY = 0.9f;

    // Ends every cutting line, by raising OnCuttingDone when anything hears it.
    void ClearLines();
    // The pointer's screen position at depth mZCoord, as a world point of the main camera.
    gl::Vec3 GetMouseAsWorldPoint();
    // Keeps the marker inside the allowed part of the view.
    void ClampPosition();

protected:
    void update() override;

private:
    void whileHeld();
    void startLine();
    LineDrawerForCutting* copyLine();
    void showWaiting(bool shown);
    void setFill(float amount);
    void logOnce(bool& flag, const std::string& line);

    bool loggedNoCamera_ = false;
    bool loggedNoMarker_ = false;
    bool loggedBadCopy_ = false;
};

}  // namespace game
