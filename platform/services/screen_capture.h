#pragma once
// Screen capture to a PNG in the data folder. A request only names the file; the picture is
// taken at the end of the frame from the pixel source that the renderer provides (it has drawn
// the frame by then), and written crash-safely so nobody polling for the file sees half of it.
// Without a pixel source (headless) requests are dropped, logged once.
#include "platform/core/engine_system.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace gl {

class DataFolder;

class ScreenCapture final : public EngineSystem {
public:
    // Fills rgba with w * h pixels of 4 bytes, the top row first; false when there is no
    // picture to give.
    using PixelSource = std::function<bool(std::vector<uint8_t>& rgba, int& w, int& h)>;

    // The folder must outlive this system.
    explicit ScreenCapture(DataFolder& folder) : folder_(folder) {}

    void setPixelSource(PixelSource source) { source_ = std::move(source); }

    // fileName comes from content: only a plain name ending in ".png" is accepted (anything
    // else could reach outside the folder or overwrite the game's own files); false and logged
    // otherwise. Several requests in one frame each get the same picture.
    bool request(std::string_view fileName);
    // A trusted path chosen on the command line, written the same way.
    void requestPath(std::filesystem::path path);
    bool exists(std::string_view fileName) const;
    bool remove(std::string_view fileName);

    bool pending() const { return !pending_.empty(); }
    // Writes what was requested; the end of every frame calls it.
    void endOfFrame() override;

private:
    std::optional<std::filesystem::path> resolve(std::string_view fileName,
                                                 std::string_view action) const;

    DataFolder& folder_;
    PixelSource source_;
    std::vector<std::filesystem::path> pending_;
    bool noSourceLogged_ = false;
};

}  // namespace gl
