#pragma once
// A GL buffer refilled every frame (internal). Giving it a fresh storage of a new size each frame
// left the allocator under the driver with holes just too small for the next frame's copy, and
// the process grew by them for as long as it drew. So odd and even frames fill their own sets
// of buffers, whose storage stays (growing only, until a scene is loaded): by the time a set
// comes round again the frame that used it has been drawn (the renderer waits for the frame
// before), so a fill neither waits for the rasteriser nor makes the driver allocate anything.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>
#include "platform/render/internal/gl_api.h"

namespace gl::internal {

// Bytes of storage for a fill of `needed` bytes when `current` are held, never less than
// `current`: a power of two (at least 4 KiB) up to 256 KiB, whole 256 KiB steps above (a
// crowd's few megabytes would otherwise hold up to twice what they use).
size_t streamCapacity(size_t current, size_t needed);

class StreamBuffer {
public:
    StreamBuffer() = default;
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    // The renderer starts every frame with this; the frames count up by one.
    void beginFrame(uint64_t frame);
    // Binds a buffer with room for `bytes` to `target`, for the caller to write with
    // glBufferSubData. The buffer may differ from the last fill's: attribute pointers taken
    // from the last one must be set again.
    GLuint reserve(GLenum target, size_t bytes);
    // reserve(), then `bytes` of `data` written at the start.
    GLuint fill(GLenum target, const void* data, size_t bytes);
    // The buffer of the latest fill (0 before any).
    GLuint id() const { return current_; }
    // Storage held by every buffer of the set, in bytes.
    size_t capacity() const;
    // Lets the storage go; the next fills size it to the new scene's frames.
    void release();

private:
    static constexpr size_t kFramesInFlight = 2;
    struct Slot {
        GLuint buffer = 0;
        size_t capacity = 0;
    };
    // By frame, then by fill within the frame (a pass may fill once per camera).
    std::array<std::vector<Slot>, kFramesInFlight> slots_;
    size_t frameSlot_ = 0;
    size_t fillsThisFrame_ = 0;
    GLuint current_ = 0;
};

}  // namespace gl::internal
