#include "tools/register_tools_types.h"

#include "platform/core/component_types.h"
#include "platform/core/scene_object.h"
#include "tools/drag.h"
#include "tools/drag_and_drop.h"
#include "tools/hold_and_drag.h"

namespace game {

void registerToolsTypes() {
    auto& types = gl::ComponentTypes::instance();

    types.define<Drag>("Drag")
        .field("dist", &Drag::dist)
.range(0, 10000)  // scene units
        .field("dragging", &Drag::dragging)
        .field("offset", &Drag::offset)
        .field("toDrag", &Drag::toDrag);

    types.define<DragAndDrop>("DragAndDrop")
        .field("moveSpeed", &DragAndDrop::moveSpeed)
.range(0, 1)  // fraction a frame
        .field("offset", &DragAndDrop::offset)
.range(0, 100)  // scene units
        .field("following", &DragAndDrop::following);

    types.define<HoldAndDrag>("HoldAndDrag")
        .field("target", &HoldAndDrag::target)
        .field("mOffset", &HoldAndDrag::mOffset)
        .field("mZCoord", &HoldAndDrag::mZCoord)
        .field("myPosition", &HoldAndDrag::myPosition)
        .field("isFirstTime", &HoldAndDrag::isFirstTime);
}

}  // namespace game
