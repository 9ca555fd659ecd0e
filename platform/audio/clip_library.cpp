/*
 * Resolves a clip name in a fixed order: clips already at hand, then recipes that can make one,
 * then files under the folder. The constructor fills only the recipe table, and get stores what it
 * makes or loads so that later calls share it. A recipe stays listed after use, which lets
 * sceneLoaded drop an idle clip and get build it again.
 */
#include "platform/audio/clip_library.h"

#include "platform/audio/audio_file.h"
#include "platform/audio/sound_presets.h"
#include "platform/core/log.h"

#include <filesystem>

namespace gl {

ClipLibrary::ClipLibrary(std::string folder) : folder_(std::move(folder)) {
    auto stock = [this](std::string name, SynthRecipe recipe) {
        // The recipe is captured by value because the lambda runs long after the constructor has
        // returned.
        addMadeOnUse(std::move(name), [recipe] { return synthesize(recipe); });
    };
    stock("footstep", sounds::footstep());
    stock("stomp", sounds::stomp());
    stock("stab", sounds::stab());
    stock("death", sounds::death());
    stock("coin", sounds::coin());
    stock("crowd", sounds::crowd(4.0f));
    stock("throw", sounds::catapultThrow());
    stock("sandImpact", sounds::sandImpact());
    stock("trapSpring", sounds::trapSpring());
    stock("alienChatter", sounds::alienChatter());
    stock("alienDeath", sounds::alienDeath());
    stock("crateBreak", sounds::crateBreak());
    stock("chestOpen", sounds::chestOpen());
    stock("keyPickup", sounds::keyPickup());
    stock("alienCry", sounds::alienCry());
    for (const sounds::LoopRecipe& music :
         {sounds::musicMeadow(), sounds::musicHarbour(), sounds::musicQuarry(),
          sounds::musicCanyon(), sounds::musicVolcano(), sounds::musicBonus()})
        addMadeOnUse(music.recipe.name,
                     [music] { return synthesizeLoop(music.recipe, music.seconds); });
}

void ClipLibrary::add(std::string name, AudioClipPtr clip) {
    if (!clip) return;
    // The recipe must go too: if it stayed, sceneLoaded would take the added clip for one that can
    // be remade and could drop it.
    recipes_.erase(name);
    clips_[std::move(name)] = std::move(clip);
}

void ClipLibrary::sceneLoaded() {
    std::erase_if(clips_, [this](const auto& entry) {
        // A count of 1 is the library's own reference. Clips that were added or read from files
        // have no recipe, so they stay.
        return entry.second.use_count() == 1 && recipes_.find(entry.first) != recipes_.end();
    });
}

void ClipLibrary::addMadeOnUse(std::string name, std::function<AudioClipPtr()> make) {
    if (!make) return;
    // get looks in clips_ first, so an old clip left there would hide the new recipe. Anyone
    // holding the old clip keeps it.
    clips_.erase(name);
    recipes_[std::move(name)] = std::move(make);
}

std::optional<std::filesystem::path> ClipLibrary::fileOf(std::string_view name) const {
    // Only plain relative names inside the folder: a clip name is content, not a path to roam.
    const std::filesystem::path relative(name);
    // Normalising first judges where the name ends up: "a/../b" becomes "b" and passes, while
    // "a/../../b" becomes "../b" and is refused.
    const bool plain = !folder_.empty() && relative.is_relative() &&
                       relative.lexically_normal().string().rfind("..", 0) != 0;
    if (!plain) return std::nullopt;
    return std::filesystem::path(folder_) / relative;
}

std::optional<std::string> ClipLibrary::problemWith(std::string_view name) const {
    // An empty name means no sound, not a mistake, and a stock name passes without its recipe
    // being run.
    if (name.empty() || has(name)) return std::nullopt;
    const auto file = fileOf(name);
    std::error_code error;
    if (!file || !std::filesystem::is_regular_file(*file, error))
        return concat("no sound clip \"", name, "\": not a stock sound, and no such file");
    LogCapture quiet;  // the decoder's own complaint is said below, once
    if (loadAudioFile(file->string())) return std::nullopt;
    return concat("sound clip \"", name, "\": the file is not a sound that can be read");
}

AudioClipPtr ClipLibrary::get(std::string_view name) {
    if (name.empty()) return nullptr;
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    if (auto it = recipes_.find(name); it != recipes_.end()) {
        // A recipe that returns null is not an error yet: the name is still tried as a file.
        if (AudioClipPtr clip = it->second()) {
            clips_.emplace(std::string(name), clip);
            return clip;
        }
    }
    const auto file = fileOf(name);
    AudioClipPtr clip = file ? loadAudioFile(file->string()) : nullptr;
    if (clip) {
        clips_.emplace(std::string(name), clip);
        return clip;
    }
    // emplace reports true only the first time, so a missing clip asked for repeatedly logs one
    // line, though the file is looked for on each call.
    if (reported_.emplace(name).second) logLine(concat("No sound clip named '", name, "'"));
    return nullptr;
}

}  // namespace gl
