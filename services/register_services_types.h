#pragma once

namespace game {

// Makes the services' component types known to content by name, with their fields and
// operations.
void registerServicesTypes();

}  // namespace game
