// Writes the program's desktop icon (desktop_icon.h) as a PNG at build time, so no picture file
// is kept in the repository.
//   make_icon OUT.png [SIZE]
#include "app/desktop_icon.h"
#include "platform/core/png_file.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: make_icon OUT.png [SIZE]\n");
        return 2;
    }
    const int size = argc == 3 ? std::atoi(argv[2]) : 256;
    if (size < gl::app::kSmallestIconSide || size > gl::app::kLargestIconSide) {
        std::fprintf(stderr, "make_icon: size %s is not between 16 and 1024\n", argv[2]);
        return 2;
    }
    return gl::writePng(argv[1], gl::app::drawDesktopIcon(size), size, size) ? 0 : 1;
}
