// The one JSON reader of every content file: any bytes give a document or errors, never a crash.
#include "platform/content/json_file.h"
#include "platform/core/log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gl::LogCapture quiet;
    gl::ContentErrors errors;
    const auto doc = gl::content::parseJsonText(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", errors);
    if (doc) (void)gl::content::jsonKindName(*doc);
    return 0;
}
