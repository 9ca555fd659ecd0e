#include "platform/services/desktop_share_bridge.h"

#include "platform/core/log.h"
#include "platform/services/atomic_file.h"
#include "platform/services/small_file.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <system_error>

namespace gl {

namespace {

constexpr const char* kSubfolder = "GiantLegs";
// A picture is a few megabytes at most; anything far larger is not our screenshot.
constexpr std::uintmax_t kLargestPicture = 64u << 20;

std::string timeStamp(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The problem is logged before it is moved into the result; the other order would log an emptied
// string.
ShareResult failed(std::string problem) {
    logLine("share: " + problem);
    return {false, {}, std::move(problem)};
}

}  // namespace

// An empty clock is replaced by the system clock here, because calling an empty std::function
// would throw at the first share.
DesktopShareBridge::DesktopShareBridge(WallClock clock)
    : clock_(clock ? std::move(clock)
                   : WallClock([] { return std::chrono::system_clock::now(); })) {}

std::filesystem::path DesktopShareBridge::picturesFolder() {
    // As with the data folder, a relative XDG path is ignored.
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg);
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        return std::filesystem::path(home) / "Pictures";
    return {};
}

#ifdef __EMSCRIPTEN__
// A page keeps its files in memory, where no player finds them: the picture is handed to the
// browser as a download of that name instead.
// clang-format off
EM_JS(void, downloadInBrowser, (const char* name, const char* bytes, int size), {
    var blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: 'image/png'});
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
});
// clang-format on
#endif

ShareResult DesktopShareBridge::shareOffDevice(const std::string& imagePath,
                                               const std::string& text) {
#ifdef __EMSCRIPTEN__
    {
        const SmallFileRead picked = readSmallFile(imagePath, kLargestPicture);
        if (picked.outcome != SmallFileRead::Outcome::Read)
            return failed(concat("cannot read the picture ", imagePath));
        const std::string& bytes = picked.text;
        const std::string name = std::string(kSubfolder) + "-" + timeStamp(clock_()) + ".png";
        downloadInBrowser(name.c_str(), bytes.data(), int(bytes.size()));
        (void)text;  // the page has no place beside a download for it
        return {true, name, {}};
    }
#endif
    const std::filesystem::path pictures = picturesFolder();
    if (pictures.empty())
        return failed("neither XDG_PICTURES_DIR nor HOME is set; the picture is not saved");
    const std::filesystem::path folder = pictures / kSubfolder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error))
        return failed(concat("cannot make the folder ", folder.string(), ": ",
                             error ? error.message() : "a file is in the way"));

    // The picture is in the data folder, where a pipe in its place would otherwise hold the
    // game still.
    const SmallFileRead picked = readSmallFile(imagePath, kLargestPicture);
    if (picked.outcome == SmallFileRead::Outcome::Missing)
        return failed(concat("cannot read the picture ", imagePath));
    if (picked.outcome == SmallFileRead::Outcome::Refused)
        return failed(concat("the picture ", imagePath, " ", picked.problem));
    const std::string& bytes = picked.text;

    // Two shares within one second get a number after the time, never each other's file.
    const std::string stem = std::string(kSubfolder) + "-" + timeStamp(clock_());
    std::filesystem::path picture, note;
    for (int n = 1;; ++n) {
        const std::string name = n == 1 ? stem : concat(stem, "-", n);
        picture = folder / (name + ".png");
        note = folder / (name + ".txt");
        if (!std::filesystem::exists(picture, error) && !std::filesystem::exists(note, error))
            break;
        if (n >= 1000)
            return failed(concat("too many pictures named ", stem, " in ", folder.string()));
    }
    const AtomicWriteResult wrotePicture = writeFileAtomically(picture, bytes);
    if (!wrotePicture.ok) return failed(wrotePicture.error);
    const AtomicWriteResult wroteNote = writeFileAtomically(note, text + "\n");
    if (!wroteNote.ok) {
        // Half a share is no share: take the picture back so a retry starts clean.
        std::filesystem::remove(picture, error);
        return failed(wroteNote.error);
    }
    logLine(concat("share: saved the picture to ", picture.string()));
    return {true, picture.string(), {}};
}

}  // namespace gl
