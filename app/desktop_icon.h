#pragma once
// The program's icon, drawn in code: a pair of giant legs striding over a strip of meadow, on a
// rounded sky-blue tile. The build writes it as the desktop entry's PNG (tools/make_icon.cpp);
// the window shows it too.
#include <cstdint>
#include <vector>

namespace gl::app {

inline constexpr int kSmallestIconSide = 16;
inline constexpr int kLargestIconSide = 1024;

// size x size RGBA pixels (straight alpha, the top row first); size in 16..1024.
std::vector<uint8_t> drawDesktopIcon(int size);

}  // namespace gl::app
