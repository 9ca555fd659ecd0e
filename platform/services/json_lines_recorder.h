#pragma once
// Keeps a service's calls: each call is appended to a file as one JSON line (the file survives
// the run, for anyone checking what the game sent) and kept in memory (for the program's
// report). A file that cannot be written is logged once; the calls are still kept in memory.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <vector>

namespace gl {

class JsonLinesRecorder {
public:
    explicit JsonLinesRecorder(std::filesystem::path file);

    // Adds "seq" (1, 2, ... in the order of the calls) and appends the line at once.
    void record(nlohmann::json call);

    const std::vector<nlohmann::json>& calls() const { return calls_; }
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::ofstream out_;
    std::vector<nlohmann::json> calls_;
    bool failureLogged_ = false;
};

}  // namespace gl
