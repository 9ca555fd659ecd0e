#pragma once
// Animator controllers by name. Content names a controller ("Leg", "enemies/Human"); the library
// reads animations/<name>.json under the content root once and shares the controller among every
// Animator that names it. A missing or broken file is logged once (each of its problems on a
// line) and gives no controller, then and on every later request.
#include "platform/anim/animator_controller.h"
#include "platform/content/content_error.h"
#include "platform/core/engine_system.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace gl {

class AnimationLibrary final : public EngineSystem {
public:
    static constexpr std::string_view kFolder = "animations";

    // `contentRoot`: the folder holding animations/; empty for none (only added controllers).
    explicit AnimationLibrary(std::filesystem::path contentRoot = {});

    // Adds or replaces a controller built in code.
    void add(std::string name, AnimatorControllerPtr controller);
    // The controller of that name, or null (logged once per name).
    AnimatorControllerPtr get(std::string_view name);
    // Forgets what was read (after an author changed a file); added controllers go too.
    void clear() { entries_.clear(); }

    // Every problem of every file under animations/, sorted by file, without caching or logging
    // anything. Register the game's component types first: event operations are checked.
    ContentErrors checkFiles() const;

    // "animations/<name>.json", the name files are reported under.
    static std::string displayPath(std::string_view name);

private:
    std::filesystem::path root_;
    std::map<std::string, AnimatorControllerPtr, std::less<>> entries_;  // null: failed
};

}  // namespace gl
