#pragma once
// A GL buffer refilled every frame (internal). A fresh storage of a new size each frame left the
// allocator under the driver with holes just too small for the next frame's copy, and the
// process grew by them for as long as it drew; so the storage comes in a few sizes (powers of
// two, growing only, sized down again when a scene is loaded) and every fill orphans it at that
// same size, which the allocator hands straight back. Orphaning keeps the frame still being
// rasterised reading its own copy, so a fill never waits for it.
#include <epoxy/gl.h>
#include <cstddef>

namespace gl::internal {

// Bytes of storage for a fill of `needed` bytes when `current` are held: the least power of two
// (at least 4 KiB) that holds the fill, never less than `current`.
size_t streamCapacity(size_t current, size_t needed);

class StreamBuffer {
public:
    StreamBuffer() = default;
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    // Creates the GL buffer (in the current context).
    void create();
    GLuint id() const { return buffer_; }
    size_t capacity() const { return capacity_; }

    // Binds the buffer to `target` and gives it a fresh storage of at least `bytes`, for the
    // caller to write with glBufferSubData.
    void orphan(GLenum target, size_t bytes);
    // orphan(), then `bytes` of `data` written at the start.
    void fill(GLenum target, const void* data, size_t bytes);
    // The next fill sizes the storage to itself (the last scene's crowd may have been larger).
    void resetCapacity() { capacity_ = 0; }

private:
    GLuint buffer_ = 0;
    size_t capacity_ = 0;
};

}  // namespace gl::internal
