#pragma once
// The content a run plays: the content library added to the engine, the build list made from
// the content's scene list, and the start scene (--level, else the splash at build index 0)
// loaded before the first frame.
#include "app/options.h"

namespace gl {
class Engine;
}

namespace gl::app {

// False, with every problem on stderr, when the scene list or the start scene cannot be used:
// a broken scene is refused rather than played.
bool loadStartScene(Engine& engine, const Options& options);

}  // namespace gl::app
