#pragma once
// How the process's allocator holds memory. glibc's malloc serves large blocks from the heap
// once a block of that size has been freed, and the graphics driver frees and allocates vertex,
// texture and binning blocks of changing sizes every frame: small allocations then settle in
// the holes those leave, and the heap only ever grows. Elsewhere these do nothing.
#include <cstddef>

namespace gl {

// Blocks of 128 KiB and more are always mapped on their own and unmapped when freed (glibc's
// starting threshold, kept from moving up). Once per process is enough; calling again is harmless.
void keepLargeBlocksMapped();

// Gives the heap's free pages back to the system (after a scene change has freed the last
// scene). Returns whether any were given back.
bool returnFreeHeapPages();

}  // namespace gl
