/*
 * Keeps two sets of GL buffers, chosen by whether the frame number is odd or even, and hands out
 * the next slot of the current set on each fill. beginFrame() rewinds the slot counter, so similar
 * frames reuse the same storage in the same order. A slot gets new storage only when
 * streamCapacity() returns more than it holds.
 */
#include "platform/render/internal/gl_stream_buffer.h"

#include <bit>

namespace gl::internal {

size_t streamCapacity(size_t current, size_t needed) {
    constexpr size_t kSmallest = 4096, kStep = 256 * 1024;
    // 5000 bytes round up to 8192 and 300000 to two steps, 524288; zero bytes still get 4096.
    const size_t fit = needed <= kStep ? std::bit_ceil(needed < kSmallest ? kSmallest : needed)
                                       : (needed + kStep - 1) / kStep * kStep;
    return fit > current ? fit : current;
}

StreamBuffer::~StreamBuffer() {
    release();
}

void StreamBuffer::beginFrame(uint64_t frame) {
    frameSlot_ = size_t(frame % kFramesInFlight);
    fillsThisFrame_ = 0;
}

GLuint StreamBuffer::reserve(GLenum target, size_t bytes) {
    std::vector<Slot>& frameSlots = slots_[frameSlot_];
    // Each fill takes its own slot, so a second camera's data does not overwrite what the first
    // one's queued draws still read.
    if (fillsThisFrame_ == frameSlots.size()) frameSlots.emplace_back();
    Slot& slot = frameSlots[fillsThisFrame_++];
    if (!slot.buffer) glGenBuffers(1, &slot.buffer);
    glBindBuffer(target, slot.buffer);
    const size_t wanted = streamCapacity(slot.capacity, bytes);
    if (wanted != slot.capacity) {
        glBufferData(target, GLsizeiptr(wanted), nullptr, GL_STREAM_DRAW);
        slot.capacity = wanted;
    }
    current_ = slot.buffer;
    return slot.buffer;
}

GLuint StreamBuffer::fill(GLenum target, const void* data, size_t bytes) {
    const GLuint buffer = reserve(target, bytes);
    if (bytes > 0) glBufferSubData(target, 0, GLsizeiptr(bytes), data);
    return buffer;
}

size_t StreamBuffer::capacity() const {
    size_t total = 0;
    for (const std::vector<Slot>& frameSlots : slots_)
        for (const Slot& slot : frameSlots) total += slot.capacity;
    return total;
}

void StreamBuffer::release() {
    for (std::vector<Slot>& frameSlots : slots_) {
        for (const Slot& slot : frameSlots)
            if (slot.buffer) glDeleteBuffers(1, &slot.buffer);
        frameSlots.clear();
    }
    fillsThisFrame_ = 0;
    current_ = 0;
}

}  // namespace gl::internal
