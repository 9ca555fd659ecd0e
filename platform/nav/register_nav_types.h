#pragma once
// Registers the navigation agent with its content fields.
namespace gl {

void registerNavTypes();

}  // namespace gl
