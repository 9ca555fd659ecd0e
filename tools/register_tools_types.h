#pragma once

namespace game {

// Registers the drawing and dragging tools with their fields.
void registerToolsTypes();

}  // namespace game
