#pragma once
// Registers the game's own components with the content layer (a no-op in a build of the engine
// layer alone).
namespace gl::app {

void registerGameTypes();

}  // namespace gl::app
