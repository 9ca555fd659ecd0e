// The allocator gives memory back: large blocks as they are freed, the heap's free pages when
// asked after a scene. Resident size is read from /proc, so these run only on glibc without a
// sanitizer's allocator in its place.
#include "platform/core/heap.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define GIANTLEGS_TEST_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define GIANTLEGS_TEST_OWN_ALLOCATOR 1
#endif

namespace gl {
namespace {

constexpr size_t kMiB = 1024 * 1024;

size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * size_t(sysconf(_SC_PAGESIZE));
}

// Touched blocks of `size` bytes, each followed by a small one that stays, so the heap cannot
// simply shrink from its top when they are freed.
struct Blocks {
    std::vector<void*> blocks, pins;
    Blocks(size_t count, size_t size) {
        for (size_t i = 0; i < count; ++i) {
            blocks.push_back(std::malloc(size));
            std::memset(blocks.back(), 1, size);
            pins.push_back(std::malloc(64));
            asm volatile("" : : "r"(blocks.back()), "r"(pins.back()) : "memory");
        }
    }
    void freeBlocks() {
        for (void* b : blocks) std::free(b);
        blocks.clear();
    }
    ~Blocks() {
        freeBlocks();
        for (void* p : pins) std::free(p);
    }
};

class Heap : public ::testing::Test {
protected:
    void SetUp() override {
#if !defined(__GLIBC__) || defined(GIANTLEGS_TEST_OWN_ALLOCATOR)
        GTEST_SKIP() << "glibc's allocator only";
#endif
        keepLargeBlocksMapped();
    }
};

TEST_F(Heap, LargeBlocksGoBackAsSoonAsTheyAreFreedEvenAfterALargerOne) {
    // A freed mapped block of 4 MiB is what used to move blocks of up to that size into the heap.
    { Blocks larger(1, 4 * kMiB); }
    Blocks large(16, kMiB);
    const size_t held = residentBytes();
    large.freeBlocks();
    EXPECT_LT(residentBytes(), held - 12 * kMiB);
}

TEST_F(Heap, FreePagesInsideTheHeapGoBackWhenAsked) {
    Blocks small(256, 64 * 1024);  // under the mapped size: from the heap
    const size_t held = residentBytes();
    small.freeBlocks();
    EXPECT_TRUE(returnFreeHeapPages());
    EXPECT_LT(residentBytes(), held - 12 * kMiB);
}

}  // namespace
}  // namespace gl
