/*
 * Times a pointer hold, moves a marker with the pointer and, once the wait has passed, has a
 * copied line trace the cut until release. update drives it all: a held frame goes through
 * whileHeld and then, if the wait is over, startLine; a frame without a hold resets the timing and
 * lets go of the line. hasPassedWaiting and hasStartedLine carry the stage of the hold from frame
 * to frame. mZCoord and mOffset are measured while the timer still reads zero and reused for the
 * rest of the hold.
 */
#include "tools/cutting_marker.h"

#include "platform/content/content_library.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"

#include <algorithm>

namespace game {

LineCutEven CuttingMarker::OnCuttingDone;

void CuttingMarker::logOnce(bool& flag, const std::string& line) {
    // Each problem has its own flag, so a fault that recurs every frame is written once per
    // component. The copy failures share one flag, so only the first of them is logged.
    if (!flag) gl::logLine(gl::concat("CuttingMarker on '", sceneObject().name(), "': ", line));
    flag = true;
}

void CuttingMarker::ClearLines() {
    if (OnCuttingDone.listenerCount() > 0) OnCuttingDone.raise();
}

gl::Vec3 CuttingMarker::GetMouseAsWorldPoint() {
    gl::Camera* cam = gl::Camera::main(engine());
    if (!cam) {
        logOnce(loggedNoCamera_, "no main camera; the pointer has no world point");
        // At the start of a hold this makes mOffset come out as zero, since the object's position
        // is subtracted from itself.
        return transform().position();
    }
    const gl::Vec2 screen = input().pointerPosition();
    return cam->screenToWorldPoint({screen.x, screen.y, mZCoord});
}

void CuttingMarker::ClampPosition() {
    gl::Camera* cam = gl::Camera::main(engine());
    gl::SceneObject* marker = myMarker.get();
    if (!cam || !marker) return;
    gl::Vec3 viewport = cam->worldToViewportPoint(marker->transform().position());
    // max of min rather than std::clamp: content with the bounds the wrong way round gives the
    // upper bound instead of undefined behaviour.
    viewport.x = std::max(clampXVector.x, std::min(clampXVector.y, viewport.x));
    viewport.y = std::max(kMinViewportY, std::min(kMaxViewportY, viewport.y));
    // Only x and y were changed, so the marker keeps its depth in front of the camera.
    marker->transform().setPosition(cam->viewportToWorldPoint(viewport));
}

void CuttingMarker::showWaiting(bool shown) {
    if (gl::SceneObject* canvas = waitingCanvas.get()) canvas->setActive(shown);
}

void CuttingMarker::setFill(float amount) {
    if (gl::Image* bar = barFiller.get()) bar->setFillAmount(amount);
}

void CuttingMarker::whileHeld() {
    HoldingButtonDown = true;
    if (!hasPassedWaiting) {
        if (currentTime == 0.0f) {  // the first frame of the hold
            showWaiting(true);
            if (gl::Camera* cam = gl::Camera::main(engine()))
                mZCoord = cam->worldToScreenPoint(transform().position()).z;
            // mZCoord has to be set before this line, because GetMouseAsWorldPoint turns the
            // pointer into a world point at that depth.
            mOffset = transform().position() - GetMouseAsWorldPoint();
        }
        currentTime += time().deltaTime();
        // A zero wait counts as passed at once instead of dividing by zero.
        setFill(timeToStart > 0.0f ? currentTime / timeToStart : 1.0f);
        // With a wait of 2 and frames of 0.5 s the sum reaches 2.0 on the fourth held frame, which
        // passes; a sum of 1.99995 passes too, since the limit is 1.9999.
        if (currentTime >= timeToStart - kWaitRounding) {
            hasPassedWaiting = true;
            showWaiting(false);
            // Back to zero although the hold goes on: hasPassedWaiting now keeps the first-frame
            // block above from running again before a release.
            currentTime = 0.0f;
        }
    }
    gl::SceneObject* marker = myMarker.get();
    if (!marker) {
        logOnce(loggedNoMarker_, "the marker is gone; it no longer follows the pointer");
        return;
    }
    // Runs in every held frame, also the one that passes the wait, so the marker is already in
    // place when update calls startLine.
    marker->transform().setPosition(GetMouseAsWorldPoint() + mOffset);
    ClampPosition();
}

LineDrawerForCutting* CuttingMarker::copyLine() {
    gl::ContentLibrary* content = engine().system<gl::ContentLibrary>();
    if (!content) {
        logOnce(loggedBadCopy_, "no content library to copy the line template; no line is drawn");
        return nullptr;
    }
    gl::SceneObject* copy = content->instantiate(lineDrawerPrefab, myMarker.get());
    if (!copy) {
        logOnce(loggedBadCopy_, gl::concat("the line template '", lineDrawerPrefab.name,
                                           "' could not be copied; no line is drawn"));
        return nullptr;
    }
    auto* line = copy->getComponent<LineDrawerForCutting>();
    if (!line) {
        logOnce(loggedBadCopy_, gl::concat("the line template '", lineDrawerPrefab.name,
                                           "' has no LineDrawerForCutting; no line is drawn"));
        // Without this, a template lacking the component would leave a useless copy in the scene
        // for each hold; line stays null and is returned as such.
        engine().scene().destroy(*copy);
    }
    return line;
}

void CuttingMarker::startLine() {
    if (!OnCuttingStarted.empty()) OnCuttingStarted.invoke();
    // Set before the copy is tried: update starts a line only while this is false, so a failed
    // copy is not repeated in every remaining frame of the hold.
    hasStartedLine = true;
    LineDrawerForCutting* line = lineDrawer.get();
    // A release empties lineDrawer, so later holds make a copy; a line that is already set here is
    // used as it is.
    if (!line) line = copyLine();
    if (!line) return;
    lineDrawer = line;
    lineDrawers.emplace_back(line);
    line->InitializeLine();
}

void CuttingMarker::update() {
    const gl::Input& in = input();
    if (in.pointerHeld()) {
        whileHeld();
    } else {
        currentTime = 0.0f;
        hasPassedWaiting = false;
        showWaiting(false);
        setFill(0.0f);
        HoldingButtonDown = false;
        if (!hasStartedLine) {
            if (in.pointerUp() && !OnCuttingStopped.empty()) OnCuttingStopped.invoke();
            // Leaves before the shared call at the end of update, so a release raises
            // OnCuttingStopped once on either path.
            return;
        }
        // Stops the line but keeps its points on screen. Emptying lineDrawer afterwards makes the
        // next hold copy a new line, while lineDrawers still refers to this one.
        if (LineDrawerForCutting* line = lineDrawer.get()) line->CanDraw = false;
        lineDrawer = {};
        hasStartedLine = false;
    }
    if (HoldingButtonDown && hasPassedWaiting && !hasStartedLine) startLine();
    if (in.pointerUp() && !OnCuttingStopped.empty()) OnCuttingStopped.invoke();
}

}  // namespace game
