/*
 * Hands the raw input to the WAV reader and discards the result.
 */
#include "platform/audio/audio_file.h"
#include "platform/core/log.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gl::LogCapture quiet;
    (void)gl::readWav({data, size}, "fuzz.wav");
    return 0;
}
