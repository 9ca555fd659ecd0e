#pragma once
// Registers every engine-layer component with its content fields (and the ease-curve names
// that ease fields are written with), so scene and template files can use them: each library's
// own registration in turn, then the program's small content components. The program, the
// whole-game tests and the benchmarks all call it, beside registerGameTypes.
namespace gl::app {

void registerEngineTypes();

}  // namespace gl::app
