#pragma once
// Registers the cameras (the plain one and the virtual one that drives it) with their content
// fields.
namespace gl {

void registerRenderTypes();

}  // namespace gl
