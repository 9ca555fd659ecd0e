#include "platform/audio/clip_library.h"

#include "platform/audio/audio_file.h"
#include "platform/audio/sound_presets.h"
#include "platform/core/log.h"

#include <filesystem>

namespace gl {

ClipLibrary::ClipLibrary(std::string folder) : folder_(std::move(folder)) {
    add("footstep", synthesize(sounds::footstep()));
    add("stomp", synthesize(sounds::stomp()));
    add("stab", synthesize(sounds::stab()));
    add("death", synthesize(sounds::death()));
    add("coin", synthesize(sounds::coin()));
    add("crowd", synthesize(sounds::crowd(4.0f)));
    add("throw", synthesize(sounds::catapultThrow()));
    add("sandImpact", synthesize(sounds::sandImpact()));
    add("trapSpring", synthesize(sounds::trapSpring()));
    add("alienChatter", synthesize(sounds::alienChatter()));
    add("alienDeath", synthesize(sounds::alienDeath()));
    add("crateBreak", synthesize(sounds::crateBreak()));
    add("chestOpen", synthesize(sounds::chestOpen()));
    add("keyPickup", synthesize(sounds::keyPickup()));
    add("alienCry", synthesize(sounds::alienCry()));
    for (const sounds::LoopRecipe& music :
         {sounds::musicMeadow(), sounds::musicHarbour(), sounds::musicQuarry(),
          sounds::musicCanyon(), sounds::musicVolcano(), sounds::musicBonus()})
        add(music.recipe.name, synthesizeLoop(music.recipe, music.seconds));
}

void ClipLibrary::add(std::string name, AudioClipPtr clip) {
    if (clip) clips_[std::move(name)] = std::move(clip);
}

AudioClipPtr ClipLibrary::get(std::string_view name) {
    if (name.empty()) return nullptr;
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    // Only plain relative names inside the folder: a clip name is content, not a path to roam.
    const std::filesystem::path relative(name);
    const bool plain = !folder_.empty() && relative.is_relative() &&
                       relative.lexically_normal().string().rfind("..", 0) != 0;
    AudioClipPtr clip =
        plain ? loadAudioFile((std::filesystem::path(folder_) / relative).string()) : nullptr;
    if (clip) {
        clips_.emplace(std::string(name), clip);
        return clip;
    }
    if (reported_.emplace(name).second) logLine(concat("No sound clip named '", name, "'"));
    return nullptr;
}

}  // namespace gl
