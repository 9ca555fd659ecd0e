#pragma once
// The window a run plays in: none for a headless run, a hidden offscreen one for a headless
// run that takes a screenshot (drawing needs a GL context), a visible one otherwise. A visible
// window opens where the last run left it (window.json in the data folder), else portrait at
// about 85 % of the screen's usable height. A window that cannot be opened leaves the run
// headless, with a log line.
#include "app/options.h"
#include "platform/render/window.h"

#include <filesystem>
#include <memory>

namespace gl::app {

std::unique_ptr<Window> openRunWindow(const Options& options,
                                      const std::filesystem::path& stateFile);

// Remembers a visible window's placement for the next run.
void saveRunWindow(const Window& window, const Options& options,
                   const std::filesystem::path& stateFile);

}  // namespace gl::app
