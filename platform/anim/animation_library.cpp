/*
 * Finds animator controllers by name, reading each file on first request and keeping the outcome
 * in entries_. get() stores a null entry before it tries anything, so a failure is remembered like
 * a success and is neither retried nor logged again until clear() or add() changes the entry.
 * checkFiles() sends the files through the same reader but leaves entries_ alone and returns the
 * errors instead of logging them.
 */
#include "platform/anim/animation_library.h"

#include "platform/anim/animation_file.h"
#include "platform/core/log.h"

#include <algorithm>

namespace gl {

namespace {

// Slash-separated plain names only: a controller name is content, not a path to roam.
bool plainName(std::string_view name) {
    if (name.empty()) return false;
    // The length 3 is needed because the set contains a NUL, where a plain literal would end.
    if (name.find_first_of(std::string_view("\\\0:", 3)) != std::string_view::npos) return false;
    size_t start = 0;
    // The <= lets an empty last part be seen: "a/" has size 2, start reaches 2, and the empty part
    // is refused.
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

AnimationLibrary::AnimationLibrary(std::filesystem::path contentRoot)
    : root_(std::move(contentRoot)) {}

std::string AnimationLibrary::displayPath(std::string_view name) {
    return concat(kFolder, "/", name, ".json");
}

void AnimationLibrary::add(std::string name, AnimatorControllerPtr controller) {
    entries_[std::move(name)] = std::move(controller);
}

AnimatorControllerPtr AnimationLibrary::get(std::string_view name) {
    if (auto it = entries_.find(name); it != entries_.end()) return it->second;
    // A map reference stays valid while other entries come and go, so the slot can be filled after
    // the file is read.
    AnimatorControllerPtr& slot = entries_[std::string(name)];
    if (!plainName(name)) {
        logLine(concat("No animation controller named \"", name, "\": not a plain name under ",
                       kFolder, "/"));
        return nullptr;
    }
    const std::string display = displayPath(name);
    std::error_code ec;
    const std::filesystem::path file = root_ / display;
    // With an empty root the path would be looked up relative to the working directory, so that
    // case is refused first.
    if (root_.empty() || !std::filesystem::is_regular_file(file, ec)) {
        logLine(
            concat("No animation controller named \"", name, "\": ", display, " does not exist"));
        return nullptr;
    }
    AnimationFileResult read = readAnimationFile(file, display, std::string(name));
    for (const ContentError& error : read.errors) logLine(error.text());
    slot = std::move(read.controller);
    return slot;
}

ContentErrors AnimationLibrary::checkFiles() const {
    ContentErrors errors;
    std::error_code ec;
    const std::filesystem::path folder = root_ / kFolder;
    // A missing folder is no error: a game may have no animation files.
    if (root_.empty() || !std::filesystem::is_directory(folder, ec)) return errors;
    std::vector<std::string> names;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        // Gives the name get() would take: animations/enemies/Human.json becomes "enemies/Human".
        names.push_back(it->path().lexically_relative(folder).replace_extension().generic_string());
    }
    if (ec)
        errors.push_back(
            {concat(kFolder, "/"), "", "", concat("cannot be listed: ", ec.message())});
    std::sort(names.begin(), names.end());  // a stable report whatever the folder order
    for (const std::string& name : names) {
        const std::string display = displayPath(name);
        AnimationFileResult read = readAnimationFile(root_ / display, display, name);
        errors.insert(errors.end(), read.errors.begin(), read.errors.end());
    }
    return errors;
}

}  // namespace gl
