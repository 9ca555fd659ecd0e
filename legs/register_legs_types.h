#pragma once

namespace game {

// Registers every component type of legs/ with its content fields and named operations.
void registerLegsTypes();

}  // namespace game
