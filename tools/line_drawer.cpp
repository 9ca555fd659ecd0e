/*
 * Collects the positions of a followed point and hands the whole list to a line renderer.
 * InitializeLine seeds the list and sets CanDraw, update calls MoveLine while it is set, and
 * PauseLine, TerminateLine or the loss of the point clears it.
 */
#include "tools/line_drawer.h"

#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace game {

gl::Event<>* LevelResetLink::event = nullptr;

gl::Vec3 LineDrawer::pointPosition(const char* call) {
    if (gl::SceneObject* point = followedPoint()) return point->transform().position();
    // Required by content; a point destroyed under a drawing line stops the line instead of
    // drawing to the origin.
    if (!loggedNoPoint_)
        gl::logLine(gl::concat(typeName(), " on '", sceneObject().name(), "': ", call,
                               ": the followed point is gone; the line stops"));
    loggedNoPoint_ = true;
    CanDraw = false;
    return {0.0f, 0.0f, kLineDepth};
}

void LineDrawer::InitializeLine() {
    const gl::Vec3 at = pointPosition("InitializeLine");
    // The position is only a fallback when the point is gone, so the earlier points are left alone
    // and CanDraw stays false.
    if (!followedPoint()) return;
    // Replaces any earlier points. A followed point at (1, 2, 5) gives (1, 2, 20) twice, a line
    // without length until MoveLine adds to it.
    positions.assign(2, {at.x, at.y, kLineDepth});
    if (gl::LineRenderer* line = Line.get()) {
        line->setEnabled(true);
        line->setPositions(positions);
    } else if (!loggedNoLine_) {
        gl::logLine(gl::concat(typeName(), " on '", sceneObject().name(),
                               "': its line renderer is gone; points are kept but not drawn"));
        loggedNoLine_ = true;
    }
    CanDraw = true;
}

void LineDrawer::MoveLine() {
    gl::Vec3 at = pointPosition("MoveLine");
    // Checked after pointPosition, which clears CanDraw when the point is gone; otherwise the
    // fallback position would be appended.
    if (!CanDraw) return;
    if (isHidden) at.z = kLineDepth;
    positions.push_back(at);
    if (gl::LineRenderer* line = Line.get()) line->setPositions(positions);
}

void LineDrawer::TerminateLine() {
    positions.clear();
    CanDraw = false;
    if (gl::LineRenderer* line = Line.get()) {
        line->setPositionCount(0);
        line->setEnabled(false);
    }
}

void LineDrawer::PauseLine() {
    CanDraw = false;
}

void LineDrawer::KeepLineHidden(bool State) {
    isHidden = State;
}

void LineDrawer::update() {
    if (CanDraw) MoveLine();
}

}  // namespace game
