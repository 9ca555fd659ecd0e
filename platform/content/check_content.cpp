/*
 * Plans every scene in the scene list and then every template file, gathering the problems into
 * one list. One TemplatePlans serves both passes and writes template problems straight into that
 * list, so a template already planned for a scene comes from its cache in the second pass. Each
 * plan that succeeds goes on to checkNames, which runs the caller's lookups on the texts in its
 * fields. The set of names already reported is shared by both passes.
 */
#include "platform/content/check_content.h"

#include "platform/content/internal/template_plans.h"
#include "platform/content/internal/tree_planner.h"
#include "platform/content/json_file.h"
#include "platform/content/scene_list.h"

#include <algorithm>
#include <set>
#include <variant>

namespace gl {

namespace {

// The texts of a field: itself, or those of its list or record.
void collectTexts(const content::FieldValue& value, std::vector<std::string>& out) {
    // Other kinds of value add nothing. The recursion reaches nested texts in order: a list of two
    // records with one text each gives two names.
    if (const auto* text = std::get_if<std::string>(&value.value)) {
        out.push_back(*text);
    } else if (const auto* list = std::get_if<content::FieldList>(&value.value)) {
        for (const content::FieldValue& item : *list) collectTexts(item, out);
    } else if (const auto* record = std::get_if<content::RecordValue>(&value.value)) {
        for (const content::FieldValue& member : record->values) collectTexts(member, out);
    }
}

void checkNames(const content::TreePlan& plan, const std::vector<NamedResourceField>& named,
                std::set<std::string>& reported, ContentErrors& errors) {
    if (named.empty()) return;
    std::vector<std::string> paths;
    paths.reserve(plan.nodes.size());
    // A parent must stand before its children in plan.nodes, because its path is read while the
    // list is still being filled: Yard at index 0 and Gate with parent 0 give "Yard" and
    // "Yard/Gate".
    for (const content::NodePlan& node : plan.nodes)
        paths.push_back(node.parent < 0 ? node.name : paths[size_t(node.parent)] + "/" + node.name);
    for (size_t n = 0; n < plan.nodes.size(); ++n)
        for (const content::ComponentPlan& component : plan.nodes[n].components)
            for (const content::FieldSetting& setting : component.fields)
                for (const NamedResourceField& wanted : named) {
                    if (wanted.component != component.type->name ||
                        wanted.field != setting.field->name)
                        continue;
                    std::vector<std::string> names;
                    collectTexts(setting.value, names);
                    for (const std::string& name : names) {
                        // The set is keyed by the name alone, so a bad name held by two different
                        // fields is reported for the first only. A good name is not remembered and
                        // is looked up again wherever it occurs.
                        if (name.empty() || reported.count(name)) continue;
                        if (auto problem = wanted.find(name)) {
                            reported.insert(name);
                            errors.push_back({plan.file, paths[n],
                                              wanted.component + "." + wanted.field, *problem});
                        }
                    }
                }
}

}  // namespace

ContentErrors checkContent(const std::filesystem::path& root, const Layers& layers,
                           const std::vector<NamedResourceField>& named) {
    ContentErrors all;
    std::set<std::string> reported;
    // Templates are read once each; a broken one is reported once however many files copy it.
    content::TemplatePlans templates(root, layers, &all);
    const size_t before = all.size();
    const auto records = readSceneList(root / kSceneListFile, std::string(kSceneListFile), all);
    // Added only when reading gave no problem of its own, so a list that failed to read is not
    // also called empty.
    if (records.empty() && all.size() == before)
        all.push_back({std::string(kSceneListFile), "", "",
                       "the list holds no scene; the game starts at build index 0"});
    for (const SceneRecord& record : records) {
        ContentErrors found;
        if (auto document = content::readJsonFile(root / record.path, record.path, found))
            if (auto plan = content::planScene(*document, record.path, layers, templates, found))
                checkNames(*plan, named, reported, found);
        all.insert(all.end(), found.begin(), found.end());
    }
    std::error_code ec;
    const std::filesystem::path folder = root / "templates";
    // With the error code an absent folder gives false instead of throwing, and the template pass
    // is skipped.
    if (std::filesystem::is_directory(folder, ec)) {
        std::vector<std::string> names;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
            // The name is the path below templates/ without its extension, as templatePlan
            // expects: templates/props/Crate.json becomes "props/Crate".
            std::string name =
                it->path().lexically_relative(folder).replace_extension().generic_string();
            names.push_back(std::move(name));
        }
        std::sort(names.begin(), names.end());  // a stable report whatever the folder order
        for (const std::string& name : names) {
            ContentErrors ignored;  // its own problems reach `all` through the source
            if (const content::TreePlan* plan = templates.templatePlan(name, ignored))
                checkNames(*plan, named, reported, all);
        }
    }
    return all;
}

}  // namespace gl
