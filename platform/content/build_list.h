#pragma once
// The engine's build list from the content's scene list: loading build index n (or its name)
// loads the n-th listed scene file through the library. A scene that fails to load leaves an
// empty scene; its problems are logged and kept in the library's errors().
#include "platform/content/content_error.h"
#include "platform/core/engine.h"

#include <vector>

namespace gl {

class ContentLibrary;

// Empty (with the problems in `errors`) when the scene list itself is broken: a list with a hole
// would shift every later build index.
std::vector<SceneEntry> makeBuildList(ContentLibrary& library, ContentErrors& errors);

}  // namespace gl
