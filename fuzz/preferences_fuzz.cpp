// The preferences file as a damaged disk or a hand edit may leave it: read, changed, saved.
#include "platform/core/log.h"
#include "platform/services/preference_store.h"

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made once per process. mkdtemp replaces the X characters in place, so pattern then holds the
    // real path.
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "gl-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    gl::LogCapture quiet;
    std::error_code ignored;
    // Empties the folder so that nothing saved for an earlier input is read for this one.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    const auto file = folder / "prefs.json";
    // The temporary stream closes at the end of the statement, so the bytes are written before the
    // store opens the file.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    gl::PreferenceStore store(file);
    const int32_t coins = store.get("CoinsCount");
    // Adding 1 to INT32_MAX would overflow, so that value goes to 0, while 41 becomes 42.
    store.set("CoinsCount", coins == INT32_MAX ? 0 : coins + 1);
    store.flush();
    gl::PreferenceStore reread(file);
    if (reread.get("CoinsCount") != store.get("CoinsCount")) std::abort();
    return 0;
}
