#pragma once
// The window a run plays in: none for a headless run, a hidden offscreen one for a headless
// run that takes a screenshot (drawing needs a GL context), a visible one otherwise. A window
// that cannot be opened leaves the run headless, with a log line.
#include "app/options.h"
#include "platform/render/window.h"

#include <memory>

namespace gl::app {

std::unique_ptr<Window> openRunWindow(const Options& options);

}  // namespace gl::app
