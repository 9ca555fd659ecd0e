/*
 * Turns a list of scene paths into SceneRecords, and converts records to catalogue text and back.
 * The two readers treat bad input differently: readSceneList reports each problem it finds and
 * still returns the good entries, so its caller must look at the errors, while parseSceneCatalogue
 * gives up at the first bad record. A scene's name comes from its path through sceneNameFromPath.
 */
#include "platform/content/scene_list.h"

#include "platform/content/json_file.h"
#include "platform/core/log.h"

#include <nlohmann/json.hpp>

#include <set>

namespace gl {

// Takes what lies between the last slash and the last dot: "scenes/a.b.json" has its slash at 6
// and its last dot at 10, which gives "a.b". Only "/" separates folders.
std::optional<std::string> sceneNameFromPath(std::string_view path) {
    const size_t slash = path.rfind('/');
    const size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    // A dot before `start` belongs to a folder, as in "dir.v2/menu". Without this test `dot -
    // start` would wrap round and the whole file name would pass as a stem.
    if (dot == std::string_view::npos || dot < start) return std::nullopt;
    return std::string(path.substr(start, dot - start));
}

std::vector<SceneRecord> readSceneList(const std::filesystem::path& file,
                                       const std::string& display, ContentErrors& errors) {
    std::vector<SceneRecord> records;
    auto document = content::readJsonFile(file, display, errors);
    if (!document) return records;
    if (!document->is_array()) {
        errors.push_back({display, "", "",
                          std::string("wrong type: expected a list of {name, path}, found ") +
                              content::jsonKindName(*document)});
        return records;
    }
    std::set<std::string> names;
    for (size_t i = 0; i < document->size(); ++i) {
        const content::Json& entry = (*document)[i];
        const std::string where = "[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            errors.push_back({display, "", where, "wrong type: expected {name, path}"});
            continue;
        }
        // Cleared instead of leaving the loop, so that one entry can report several problems. Only
        // a path that yields no name ends the entry early, since the checks below compare against
        // that name.
        bool ok = true;
        for (const auto& [key, value] : entry.items())
            if (key != "name" && key != "path") {
                errors.push_back({display, "", where + "." + key, "unknown key"});
                ok = false;
            }
        auto path = entry.find("path");
        if (path == entry.end() || !path->is_string()) {
            errors.push_back({display, "", where + ".path",
                              path == entry.end() ? "missing" : "wrong type: expected a string"});
            continue;
        }
        const std::string pathText = path->get<std::string>();
        const auto derived = sceneNameFromPath(pathText);
        if (!derived) {
            errors.push_back({display, "", where + ".path",
                              "\"" + pathText + "\" has no extension after its last \"/\""});
            continue;
        }
        // The name is optional and can only confirm the one derived from the path.
        if (auto name = entry.find("name"); name != entry.end()) {
            if (!name->is_string()) {
                errors.push_back({display, "", where + ".name", "wrong type: expected a string"});
                ok = false;
            } else if (name->get<std::string>() != *derived) {
                errors.push_back({display, "", where + ".name",
                                  "\"" + name->get<std::string>() +
                                      "\" does not match the file name \"" + *derived + "\""});
                ok = false;
            }
        }
        // The name is claimed even when the entry has already failed, so a later entry with the
        // same file name is still reported, whatever its folder.
        if (!names.insert(*derived).second) {
            errors.push_back(
                {display, "", where + ".path", "a second scene named \"" + *derived + "\""});
            ok = false;
        }
        // The build index is the place in the file, not in `records`: if entry 1 of three is bad,
        // the others keep 0 and 2.
        if (ok) records.push_back({*derived, int(i), pathText});
    }
    return records;
}

// This uses the library's sorted object type, not the ordered one, so each record is written as
// buildIndex, name, path.
std::string sceneCatalogueJson(const std::vector<SceneRecord>& records) {
    nlohmann::json list = nlohmann::json::array();
    for (const SceneRecord& r : records)
        list.push_back({{"name", r.name}, {"buildIndex", r.buildIndex}, {"path", r.path}});
    return nlohmann::json{{"records", list}}.dump(2) + "\n";
}

std::optional<std::vector<SceneRecord>> parseSceneCatalogue(std::string_view text) {
    ContentErrors errors;
    auto document = content::parseJsonText(text, "scene catalogue", errors);
    if (!document) {
        logLine(formatErrors(errors));
        return std::nullopt;
    }
    std::vector<SceneRecord> records;
    // On a value that is not an object find returns end(), so it can run ahead of the is_object
    // test.
    const auto list = document->find("records");
    if (!document->is_object() || list == document->end() || !list->is_array()) {
        logLine("scene catalogue: records: missing or not a list");
        return std::nullopt;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const content::Json& r = (*list)[i];
        // The order matters: operator[] on a const object needs the key to exist, so each contains
        // comes before the access.
        if (!r.is_object() || !r.contains("name") || !r["name"].is_string() ||
            !r.contains("buildIndex") || !r["buildIndex"].is_number_integer() ||
            !r.contains("path") || !r["path"].is_string()) {
            logLine("scene catalogue: records: a record without name, buildIndex and path");
            return std::nullopt;
        }
        records.push_back({r["name"].get<std::string>(), r["buildIndex"].get<int>(),
                           r["path"].get<std::string>()});
    }
    return records;
}

}  // namespace gl
