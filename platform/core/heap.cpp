#include "platform/core/heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace gl {

void keepLargeBlocksMapped() {
#if defined(__GLIBC__)
    constexpr int kLargeBlockBytes = 128 * 1024;
    // Setting the threshold at all stops glibc raising it as large blocks are freed.
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

bool returnFreeHeapPages() {
#if defined(__GLIBC__)
    return malloc_trim(0) != 0;
#else
    return false;
#endif
}

}  // namespace gl
