/*
 * Collects paths during the frame and turns them into files together at its end. request() passes
 * a name through resolve() and queues the result in pending_; endOfFrame() asks the pixel source
 * once, encodes once and writes the same bytes to each queued path. exists() and remove() share
 * the name check but look only at the disk, so a capture still queued does not count for them.
 */
#include "platform/services/screen_capture.h"

#include "platform/core/log.h"
#include "platform/core/png_file.h"
#include "platform/services/atomic_file.h"
#include "platform/services/data_folder.h"
#include "platform/services/plain_file_name.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <system_error>

namespace gl {

namespace {

// Names from content may hold anything; quote them so they cannot break the log line.
std::string quoted(std::string_view name) {
    return nlohmann::json(std::string(name))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Letter case does not matter, so "shot.PNG" passes, while ".png" alone is refused for having no
// name before the dot. The casts are needed because std::tolower is undefined for negative char
// values.
bool endsWithPng(std::string_view name) {
    if (name.size() <= 4) return false;
    std::string_view ext = name.substr(name.size() - 4);
    return ext[0] == '.' && std::tolower(static_cast<unsigned char>(ext[1])) == 'p' &&
           std::tolower(static_cast<unsigned char>(ext[2])) == 'n' &&
           std::tolower(static_cast<unsigned char>(ext[3])) == 'g';
}

}  // namespace

std::optional<std::filesystem::path> ScreenCapture::resolve(std::string_view fileName,
                                                            std::string_view action) const {
    std::optional<std::filesystem::path> path;
    // A wrong ending and a name that fileInFolder turns down both leave path empty, so both end in
    // the same refusal line below.
    if (endsWithPng(fileName)) path = fileInFolder(folder_.path(), fileName);
    if (!path)
        logLine(concat("screen capture: refused to ", action, " ", quoted(fileName),
                       ": only a plain file name ending in .png inside the data folder"));
    return path;
}

bool ScreenCapture::request(std::string_view fileName) {
    auto path = resolve(fileName, "capture to");
    if (!path) return false;
    pending_.push_back(std::move(*path));
    return true;
}

// Skips resolve(): neither the ending nor the folder is checked, so the caller answers for the
// path.
void ScreenCapture::requestPath(std::filesystem::path path) {
    pending_.push_back(std::move(path));
}

bool ScreenCapture::exists(std::string_view fileName) const {
    auto path = resolve(fileName, "look for");
    // With an error_code, a file system error makes the check false instead of throwing.
    std::error_code error;
    return path && std::filesystem::is_regular_file(*path, error);
}

bool ScreenCapture::remove(std::string_view fileName) {
    auto path = resolve(fileName, "delete");
    if (!path) return false;
    std::error_code error;
    // Only files: a folder that happens to carry the name is not ours to delete.
    if (!std::filesystem::is_regular_file(*path, error)) return false;
    // False without an error means the file vanished after the check above; only a real error is
    // logged.
    const bool removed = std::filesystem::remove(*path, error);
    if (error)
        logLine(concat("screen capture: cannot delete ", path->string(), ": ", error.message()));
    return removed;
}

void ScreenCapture::endOfFrame() {
    if (pending_.empty()) return;
    // The queue is emptied before anything can fail, so a request lasts one frame: with no source,
    // no picture or a failed encoding it is dropped, not tried again.
    std::vector<std::filesystem::path> requests = std::move(pending_);
    pending_.clear();
    if (!source_) {
        if (!noSourceLogged_) {
            logLine("screen capture: nothing draws the screen here; no picture is written");
            noSourceLogged_ = true;
        }
        return;
    }
    std::vector<uint8_t> rgba;
    int w = 0;
    int h = 0;
    if (!source_(rgba, w, h)) {
        logLine("screen capture: the renderer gave no picture this frame; nothing written");
        return;
    }
    std::string problem;
    const std::optional<std::string> png = encodePng(rgba, w, h, problem);
    if (!png) {
        logLine(concat("screen capture: the renderer's picture: ", problem, "; nothing written"));
        return;
    }
    folder_.ensureExists();
    // A failed write is logged and the loop goes on, so one bad path does not cost the others
    // their picture.
    for (const auto& path : requests) {
        const AtomicWriteResult result = writeFileAtomically(path, *png);
        if (!result.ok) logLine(concat("screen capture: ", result.error));
    }
}

}  // namespace gl
