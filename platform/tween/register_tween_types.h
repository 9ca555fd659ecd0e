#pragma once
// Registers the ease curves' names under kEaseLookup, so an ease field of any component is
// written in content by the curve's name ("OutBack"). The tween library has no components of
// its own to register.
namespace gl {

void registerTweenTypes();

}  // namespace gl
