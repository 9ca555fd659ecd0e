/*
 * Ties a cutting line to two events while it is enabled: a level reset and OnCuttingDone both run
 * OnReset, which empties the line.
 */
#include "tools/line_drawer_for_cutting.h"

#include "tools/cutting_marker.h"

namespace game {

void LineDrawerForCutting::onEnable() {
    hearLevelReset(this, &LineDrawerForCutting::OnReset);
    CuttingMarker::OnCuttingDone.subscribe(this, &LineDrawerForCutting::OnReset);
}

void LineDrawerForCutting::onDisable() {
    stopHearingLevelReset(this, &LineDrawerForCutting::OnReset);
    CuttingMarker::OnCuttingDone.unsubscribe(this, &LineDrawerForCutting::OnReset);
}

}  // namespace game
