#pragma once
// Where a --script file's world taps and clicks land on the screen: a world point where the
// main camera shows it, an interface object ("Canvas/GamePlay/StompButton") at its centre.
// Both are looked up when the entry falls due, so they follow scene loads and a moving camera.
#include "app/input_script.h"

namespace gl {
class Engine;
}

namespace gl::app {

void aimScriptAtScene(InputScript& script, Engine& engine);

}  // namespace gl::app
