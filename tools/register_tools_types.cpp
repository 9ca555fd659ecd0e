/*
 * Describes the tool components to the engine's type registry, tying each type, field and
 * operation to a string name. The two line kinds go through one template, since they differ only
 * in type, name and followed point; the other tools are described one by one. In each chain,
 * required and range qualify the field named just before them, so a new field must not be put
 * between a field and its qualifiers.
 */
#include "tools/register_tools_types.h"

#include "platform/core/component_types.h"
#include "platform/core/scene_object.h"
#include "platform/render/line_renderer.h"
#include "platform/ui/image.h"
#include "tools/cutting_marker.h"
#include "tools/drag.h"
#include "tools/drag_and_drop.h"
#include "tools/hold_and_drag.h"
#include "tools/line_drawer_for_cutting.h"
#include "tools/line_drawer_paint.h"
#include "tools/string_manager.h"

namespace game {

namespace {

// The two kinds of line share their fields but for the point they follow, which comes third.
template <class T>
void defineLineDrawer(const char* name, const char* pointName, gl::Ref<gl::SceneObject> T::*point) {
    // T must declare OnReset itself, because LineDrawer has none; the other members named here,
    // apart from the point, are inherited. AnimateLine is only forward-declared in line_drawer.h,
    // so its reference is given by type name. The cast turns KeepLineHidden, a member of
    // LineDrawer, into a pointer to a member of T.
    gl::ComponentTypes::instance()
        .define<T>(name)
        .field("Line", &T::Line)
        .required()
        .namedRefField("animateLine", &T::animateLine, "AnimateLine")
        .field(pointName, point)
        .required()
        .field("CanDraw", &T::CanDraw)
        .field("positions", &T::positions)
        .field("tutorialpositions", &T::tutorialpositions)
        .field("yOfffset", &T::yOfffset)
        .range(-10000, 10000)  // scene units
        .field("moveSpeed", &T::moveSpeed)
        .range(0, 10000)  // scene units a second
        .field("currentFingerId", &T::currentFingerId)
        .range(-1, 1000)  // -1: no finger
        .field("isHidden", &T::isHidden)
        .operation("InitializeLine", &T::InitializeLine)
        .operation("MoveLine", &T::MoveLine)
        .operation("TerminateLine", &T::TerminateLine)
        .operation("PauseLine", &T::PauseLine)
        .operation("KeepLineHidden", static_cast<void (T::*)(bool)>(&T::KeepLineHidden))
        .operation("OnReset", &T::OnReset)
        .operation("UpdateMyLineMaterials", &T::UpdateMyLineMaterials)
        .operation("ClearCurrentData", &T::ClearCurrentData);
}

}  // namespace

void registerToolsTypes() {
    auto& types = gl::ComponentTypes::instance();

    types.define<Drag>("Drag")
        .field("dist", &Drag::dist)
        .range(0, 10000)  // scene units
        .field("dragging", &Drag::dragging)
        .field("offset", &Drag::offset)
        .field("toDrag", &Drag::toDrag);

    // moveSpeed is the weight of a mix: 0 leaves x and y where they are, 1 lands on the pointer
    // and more would overshoot it. offset is the value before start adds kExtraRadius, so 100
    // gives a reach of 110.
    types.define<DragAndDrop>("DragAndDrop")
        .field("moveSpeed", &DragAndDrop::moveSpeed)
        .range(0, 10000)  // scene units a second
        .range(0, 1)      // fraction a frame
        .field("offset", &DragAndDrop::offset)
        .range(0, 100)  // scene units
        .field("following", &DragAndDrop::following);

    // target may stay unset, in which case update moves nothing. With isFirstTime set to false,
    // the first hold uses the given mOffset instead of measuring one. myPosition is overwritten at
    // start.
    types.define<HoldAndDrag>("HoldAndDrag")
        .field("target", &HoldAndDrag::target)
        .field("mOffset", &HoldAndDrag::mOffset)
        .field("mZCoord", &HoldAndDrag::mZCoord)
        .range(-100000, 100000)  // depth along the view, scene units
        .field("myPosition", &HoldAndDrag::myPosition)
        .field("isFirstTime", &HoldAndDrag::isFirstTime);

    defineLineDrawer<LineDrawerForCutting>("LineDrawerForCutting", "scissorPoint",
                                           &LineDrawerForCutting::scissorPoint);
    defineLineDrawer<LineDrawerPaint>("LineDrawerPaint", "myPen", &LineDrawerPaint::myPen);

    // The marker, the canvas, the bar and the line template are required, while lineDrawer and
    // lineDrawers are not, as they hold lines made during play. GetMouseAsWorldPoint, which
    // returns a value, is not offered as an operation.
    types.define<CuttingMarker>("CuttingMarker")
        .field("myMarker", &CuttingMarker::myMarker)
        .required()
        .field("mOffset", &CuttingMarker::mOffset)
        .field("mZCoord", &CuttingMarker::mZCoord)
        .range(-100000, 100000)  // depth along the view, scene units
        .field("myPosition", &CuttingMarker::myPosition)
        .field("timeToStart", &CuttingMarker::timeToStart)
        .range(0, 60)  // seconds
        .field("waitingCanvas", &CuttingMarker::waitingCanvas)
        .required()
        .field("barFiller", &CuttingMarker::barFiller)
        .required()
        .field("HoldingButtonDown", &CuttingMarker::HoldingButtonDown)
        .field("hasPassedWaiting", &CuttingMarker::hasPassedWaiting)
        .field("hasStartedLine", &CuttingMarker::hasStartedLine)
        .field("currentTime", &CuttingMarker::currentTime)
        .range(0, 86400)  // seconds held
        .field("lineDrawerPrefab", &CuttingMarker::lineDrawerPrefab)
        .required()
        .field("lineDrawer", &CuttingMarker::lineDrawer)
        .field("OnCuttingStarted", &CuttingMarker::OnCuttingStarted)
        .field("OnCuttingStopped", &CuttingMarker::OnCuttingStopped)
        .field("lineDrawers", &CuttingMarker::lineDrawers)
        .field("clampXVector", &CuttingMarker::clampXVector)
        .range(0, 1)  // fractions of the screen width
        .operation("ClearLines", &CuttingMarker::ClearLines)
        .operation("ClampPosition", &CuttingMarker::ClampPosition);

    // Registered by name alone, with no fields or operations.
    types.define<StringManager>("StringManager");
}

}  // namespace game
