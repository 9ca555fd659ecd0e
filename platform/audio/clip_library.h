#pragma once
// Sound clips by name. Content names clips ("footstep", "Sounds/crowd.wav"); the library
// resolves a name once and shares the clip. It knows the synthesised stock effects and music,
// each made on its first use (a level's music costs a few tens of milliseconds to make, and a
// run needs few of them) and let go again at a scene load when nothing holds it any more, so a
// long run keeps only the sounds of the scene it is in; files under its folder are loaded on
// first use. An unknown name is logged once and gives no clip.
#include "platform/audio/audio_clip.h"
#include "platform/core/engine_system.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace gl {

class ClipLibrary final : public EngineSystem {
public:
    // `folder`: where clip files are looked up (the content folder); empty for none.
    explicit ClipLibrary(std::string folder = {});

    void add(std::string name, AudioClipPtr clip);
    // A clip made by `make` when it is first asked for (a null result is an unknown name).
    void addMadeOnUse(std::string name, std::function<AudioClipPtr()> make);
    // The clip of that name, or null (logged once per name).
    AudioClipPtr get(std::string_view name);
    // Made clips that nothing outside the library holds go; they are made again when asked for.
    void sceneLoaded() override;
    bool has(std::string_view name) const {
        return clips_.find(name) != clips_.end() || recipes_.find(name) != recipes_.end();
    }
    // Why `name` would give no clip, or nothing when it plays: a stock sound, or a file under
    // the folder that decodes. Reads the file each time and keeps nothing (the content check).
    std::optional<std::string> problemWith(std::string_view name) const;

private:
    // The file a name stands for; nothing for a name that would leave the folder.
    std::optional<std::filesystem::path> fileOf(std::string_view name) const;

    std::string folder_;
    std::map<std::string, AudioClipPtr, std::less<>> clips_;
    std::map<std::string, std::function<AudioClipPtr()>, std::less<>> recipes_;  // made or not
    std::set<std::string, std::less<>> reported_;
};

}  // namespace gl
