/*
 * Keeps a table of named byte strings that addFile and addText fill and load resolves. Registering
 * touches no disk and parses nothing, so a missing file or malformed JSON shows up at the first
 * load. Registering a name again puts in a fresh entry, which also clears an earlier failure.
 */
#include "platform/content/resources.h"

#include "platform/content/json_file.h"
#include "platform/core/log.h"

#include <fstream>
#include <sstream>

namespace gl {

void Resources::addFile(std::string name, std::filesystem::path file, Kind kind) {
    Entry entry;
    entry.kind = kind;
    entry.file = std::move(file);
    entries_[std::move(name)] = std::move(entry);
}

void Resources::addText(std::string name, std::string text, Kind kind) {
    Entry entry;
    entry.kind = kind;
    entry.data = std::move(text);
    entries_[std::move(name)] = std::move(entry);
}

std::optional<Resources::Kind> Resources::kind(std::string_view name) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) return std::nullopt;
    return it->second.kind;
}

// The pointer leads into the map entry, and map nodes do not move, so adding other names leaves it
// valid; registering this name again does not.
const std::string* Resources::load(std::string_view name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        logLine(concat("Resource \"", name, "\" not found"));
        return nullptr;
    }
    Entry& entry = it->second;
    if (entry.failed) return nullptr;
    if (!entry.data) {
        std::ifstream in(entry.file, std::ios::binary);
        if (!in) {
            logLine(concat("Resource \"", name, "\": cannot read ", entry.file.string()));
            entry.failed = true;
            return nullptr;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        entry.data = bytes.str();
    }
    // Text given to addText passes through here too, once, at its first load.
    if (entry.kind == Kind::Json && !entry.checked) {
        // Checked by the reader that will read it, so what passes here reads there too.
        ContentErrors errors;
        if (!content::parseJsonText(*entry.data, concat("Resource \"", name, "\""), errors)) {
            logLine(errors.front().text());
            entry.failed = true;
            entry.data.reset();
            return nullptr;
        }
    }
    entry.checked = true;
    return &*entry.data;
}

}  // namespace gl
