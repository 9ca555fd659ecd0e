#pragma once
// Sound clips by name. Content names clips ("footstep", "Sounds/crowd.wav"); the library
// resolves a name once and shares the clip. It starts with the synthesised stock effects; files
// under its folder are loaded on first use. An unknown name is logged once and gives no clip.
#include "platform/audio/audio_clip.h"
#include "platform/core/engine_system.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace gl {

class ClipLibrary final : public EngineSystem {
public:
    // `folder`: where clip files are looked up (the content folder); empty for none.
    explicit ClipLibrary(std::string folder = {});

    void add(std::string name, AudioClipPtr clip);
    // The clip of that name, or null (logged once per name).
    AudioClipPtr get(std::string_view name);
    bool has(std::string_view name) const { return clips_.count(std::string(name)) > 0; }

private:
    std::string folder_;
    std::map<std::string, AudioClipPtr, std::less<>> clips_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace gl
