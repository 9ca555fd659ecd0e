#pragma once
// The line a cutting marker draws: it traces the scissor point, and ends itself (points gone,
// renderer hidden) on a level reset and when the marker's lines are cleared.
#include "tools/line_drawer.h"

namespace game {

class LineDrawerForCutting : public LineDrawer {
public:
    gl::Ref<gl::SceneObject> scissorPoint;  // the point whose path is drawn; set by content

    void OnReset() { TerminateLine(); }

protected:
    gl::SceneObject* followedPoint() const override { return scissorPoint.get(); }
    void onEnable() override;
    void onDisable() override;
};

}  // namespace game
