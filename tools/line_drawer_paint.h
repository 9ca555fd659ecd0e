#pragma once
// A painted line: it traces a pen. It hears the level reset but keeps what was painted.
#include "tools/line_drawer.h"

namespace game {

class LineDrawerPaint : public LineDrawer {
public:
    gl::Ref<gl::SceneObject> myPen;  // the point whose path is drawn; set by content

    void OnReset() {}

protected:
    gl::SceneObject* followedPoint() const override { return myPen.get(); }
    void onEnable() override { hearLevelReset(this, &LineDrawerPaint::OnReset); }
    void onDisable() override { stopHearingLevelReset(this, &LineDrawerPaint::OnReset); }
};

}  // namespace game
