#pragma once
// Who calls the frames. On the desktop the program loops itself; in a browser the page must get
// control back after every frame to show it and to hand in input, so the browser's frame
// callback calls each frame instead. A program written against these two calls runs the same
// on both.
#include <functional>

namespace gl {

// Calls `frame` once per frame until it returns false, then `finish` once; returns what
// `finish` returns (the exit code). In a browser this returns at once without a value that
// counts, and the page learns the exit code when `finish` runs: keep everything the frames use
// on the heap, owned by the two functions.
int runFrames(std::function<bool()> frame, std::function<int()> finish);

// Hands the machine back for a while. In a browser the frame callback paces the frames and this
// does nothing (waiting there would only hold the page).
void sleepSeconds(double seconds);

}  // namespace gl
