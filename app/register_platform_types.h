#pragma once
// Registers the engine layer's components with their content fields (and the ease-curve names
// that ease fields are written with), so scene and template files can use them.
namespace gl::app {

void registerPlatformTypes();

}  // namespace gl::app
