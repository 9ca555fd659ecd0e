// What a preference save costs the frame that made the change: the store flushes at the end of
// that frame on the main thread, so this is the hitch a coin pickup can cause.
#include "platform/services/preference_store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void BM_PreferenceFlush(benchmark::State& state) {
    std::string pattern = std::filesystem::temp_directory_path() / "gl-bench-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temp folder");
        return;
    }
    const std::filesystem::path folder = pattern;
    {
        gl::PreferenceStore store(folder / "prefs.json");
        const int keys = static_cast<int>(state.range(0));
        for (int i = 0; i < keys; ++i) store.set("Key" + std::to_string(i), i);
        int32_t coins = 0;
        for (auto _ : state) {
            store.set("CoinsCount", ++coins);
            if (!store.flush()) state.SkipWithError("save failed");
        }
    }
    std::filesystem::remove_all(folder);
}
// 30 keys is the game's whole table; 1000 shows how it grows.
BENCHMARK(BM_PreferenceFlush)->Arg(30)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
