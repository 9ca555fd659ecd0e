#pragma once
// The program's run: set up the services, the window (or none), the engine and the content,
// play from the start scene until asked to stop, then write the screenshot and the report.
#include "app/options.h"

namespace gl::app {

// The exit code: 0 for a run that ended as asked, non-zero when the content or a file named on
// the command line could not be used (the message is on stderr), 128 + N for a run that signal
// N ended (stop_signals.h).
int runGame(const Options& options);
int runContentCheck(const Options& options);

}  // namespace gl::app
