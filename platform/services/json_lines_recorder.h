#pragma once
// Keeps a service's calls: each call is appended to a file as one JSON line (the file survives
// the run, for anyone checking what the game sent) and kept in memory (for the program's
// report). Each line reaches the file whole or not at all: a write cut short (a full disk) is
// taken back, and the lines not yet written are tried again with every later call, so the
// file catches up when space comes back. A last line cut by an earlier run is dropped when the
// file is opened, keeping the whole lines before it. Failures and the recovery are logged once
// each; the calls are always kept in memory. With no file (an empty path) they are kept in
// memory only.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace gl {

class JsonLinesRecorder {
public:
    explicit JsonLinesRecorder(std::filesystem::path file);
    ~JsonLinesRecorder();
    JsonLinesRecorder(const JsonLinesRecorder&) = delete;
    JsonLinesRecorder& operator=(const JsonLinesRecorder&) = delete;

    // Adds "seq" (1, 2, ... in the order of the calls) and appends the line at once.
    void record(nlohmann::json call);

    const std::vector<nlohmann::json>& calls() const { return calls_; }
    const std::filesystem::path& file() const { return file_; }
    // Bytes of whole lines still waiting for the file.
    size_t pendingBytes() const { return pending_.size(); }

private:
    bool open();
    bool writePending();
    void logFailure(const std::string& why);

    std::filesystem::path file_;
    int fd_ = -1;
    std::string pending_;
    std::vector<nlohmann::json> calls_;
    bool failing_ = false;
};

}  // namespace gl
