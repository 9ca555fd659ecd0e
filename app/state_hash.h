#pragma once
// One number for the whole scene at a moment: every object's path, active flag and local
// transform, and every component's type, enabled flag and registered fields. Two runs with the
// same seed, step and inputs end on the same hash; any drift between them changes it.
#include <cstdint>
#include <string>

namespace gl {
class Engine;
}

namespace gl::app {

uint64_t stateHash(Engine& engine);
// The hash as 16 hexadecimal digits, as the report writes it.
std::string stateHashText(Engine& engine);

}  // namespace gl::app
