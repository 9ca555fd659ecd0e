#include "platform/services/json_lines_recorder.h"

#include "platform/core/log.h"

#include <system_error>

namespace gl {

JsonLinesRecorder::JsonLinesRecorder(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    out_.open(file_, std::ios::app | std::ios::binary);
}

void JsonLinesRecorder::record(nlohmann::json call) {
    call["seq"] = calls_.size() + 1;
    // Names and parameters come from content and may hold any bytes; invalid UTF-8 is written
    // replaced rather than thrown over.
    const std::string line =
        call.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    calls_.push_back(std::move(call));
    if (out_) {
        out_.write(line.data(), static_cast<std::streamsize>(line.size()));
        out_.flush();
    }
    if (!out_ && !failureLogged_) {
        logLine(concat("service record: cannot write ", file_.string(),
                       "; calls are kept in memory only"));
        failureLogged_ = true;
    }
}

}  // namespace gl
