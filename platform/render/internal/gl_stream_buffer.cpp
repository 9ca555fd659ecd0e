#include "platform/render/internal/gl_stream_buffer.h"

#include <bit>

namespace gl::internal {

size_t streamCapacity(size_t current, size_t needed) {
    constexpr size_t kSmallest = 4096;
    const size_t fit = std::bit_ceil(needed < kSmallest ? kSmallest : needed);
    return fit > current ? fit : current;
}

StreamBuffer::~StreamBuffer() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

void StreamBuffer::create() {
    if (!buffer_) glGenBuffers(1, &buffer_);
}

void StreamBuffer::orphan(GLenum target, size_t bytes) {
    capacity_ = streamCapacity(capacity_, bytes);
    glBindBuffer(target, buffer_);
    glBufferData(target, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
}

void StreamBuffer::fill(GLenum target, const void* data, size_t bytes) {
    orphan(target, bytes);
    if (bytes > 0) glBufferSubData(target, 0, GLsizeiptr(bytes), data);
}

}  // namespace gl::internal
