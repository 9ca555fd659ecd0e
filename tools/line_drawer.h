#pragma once
// A trail behind a moving point: while drawing, each frame appends the point's position to a
// line renderer and hands it the whole list. The point a line follows and what a level reset
// does to it are the two things its kinds tell apart (LineDrawerForCutting, LineDrawerPaint).
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/render/line_renderer.h"

#include <vector>

namespace game {

class AnimateLine;

class LineDrawer : public gl::Component {
public:
    gl::Ref<gl::LineRenderer> Line;    // the drawn line; set by content
    gl::Ref<AnimateLine> animateLine;  // the line's dash motion; set by content, not driven here
    bool CanDraw = false;              // a point is appended each frame while true
    std::vector<gl::Vec3> positions;   // the line's points, world units
    std::vector<gl::Vec3> tutorialpositions;  // kept for content; not read
    float yOfffset = 3.3f;                    // kept for content; not read
    float moveSpeed = 0.5f;                   // kept for content; not read
    int currentFingerId = -1;                 // kept for content; not read
    bool isHidden = false;  // while true, appended points are pushed back to kLineDepth

    // World z of a line's first two points, and of every point appended while hidden.
    static constexpr float kLineDepth = 20.0f;

    // Starts a new line of two points where the followed point is, at kLineDepth, and draws.
    void InitializeLine();
    // Appends the followed point and hands the renderer the whole list.
    void MoveLine();
    // Empties the line and hides its renderer.
    void TerminateLine();
    // Stops appending; the points stay.
    void PauseLine();
    void KeepLineHidden(bool State);
    void UpdateMyLineMaterials() {}
    void ClearCurrentData() {}

protected:
    // The point whose path is drawn.
    virtual gl::SceneObject* followedPoint() const = 0;
    void update() override;

    // Subscribes `handler` to the level reset and remembers which event it went to, so the
    // matching removal reaches the same event even if the link has been pointed elsewhere.
    template <class T>
    void hearLevelReset(T* self, void (T::*handler)());
    template <class T>
    void stopHearingLevelReset(T* self, void (T::*handler)());

private:
    gl::Vec3 pointPosition(const char* call);
    gl::Event<>* levelReset_ = nullptr;
    bool loggedNoPoint_ = false;
    bool loggedNoLine_ = false;
};

}  // namespace game

#include "tools/level_reset_link.h"

namespace game {

template <class T>
void LineDrawer::hearLevelReset(T* self, void (T::*handler)()) {
    levelReset_ = LevelResetLink::event;
    if (levelReset_) levelReset_->subscribe(self, handler);
}

template <class T>
void LineDrawer::stopHearingLevelReset(T* self, void (T::*handler)()) {
    if (levelReset_) levelReset_->unsubscribe(self, handler);
    levelReset_ = nullptr;
}

}  // namespace game
