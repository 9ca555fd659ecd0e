/*
 * Checks a content folder by planning everything and building nothing. The listed scenes are
 * planned first, then each .json file under templates/, with all problems gathered in one list.
 * Both passes share one template source that remembers its results, so a template already met
 * through a scene is neither read nor reported again.
 */
#include "platform/content/check_content.h"

#include "platform/content/internal/tree_planner.h"
#include "platform/content/json_file.h"
#include "platform/content/scene_list.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace gl {

namespace {

// Templates read once each; a broken one is reported once however many files copy it.
class CheckedTemplates final : public content::TemplateSource {
public:
    CheckedTemplates(const std::filesystem::path& root, const Layers& layers, ContentErrors& all)
        : root_(root), layers_(layers), all_(all) {}

    bool templateExists(std::string_view name) const override {
        if (name.empty() || name.find("..") != std::string_view::npos || name.front() == '/')
            return false;
        std::error_code ec;
        return std::filesystem::is_regular_file(root_ / file(name), ec);
    }

    const content::TreePlan* templatePlan(std::string_view name, ContentErrors& errors) override {
        const std::string key(name);
        // A remembered null means the template failed earlier. Its problems are already in `all_`,
        // so nothing is added to `errors`.
        if (auto it = plans_.find(key); it != plans_.end()) return it->second.get();
        if (!templateExists(name)) {
            errors.push_back({file(name), "", "", "unknown template \"" + key + "\""});
            return nullptr;
        }
        // Planning a template can ask for others through this same method. If A copies B and B
        // copies A, the second request for A finds it still in `planning_` and stops; without this
        // the recursion would not end.
        if (planning_.count(key)) {
            errors.push_back({file(name), "", "", "the template copies itself"});
            return nullptr;
        }
        planning_.insert(key);
        ContentErrors own;
        std::optional<content::TreePlan> plan;
        if (auto document = content::readJsonFile(root_ / file(name), file(name), own))
            plan = content::planTemplate(*document, file(name), layers_, *this, own);
        planning_.erase(key);
        // The template's own problems go to the full list once; the copier only hears of them.
        all_.insert(all_.end(), own.begin(), own.end());
        // Creates the slot even when planning failed, leaving it null, which is how the failure is
        // remembered.
        auto& slot = plans_[key];
        if (plan) slot = std::make_unique<content::TreePlan>(std::move(*plan));
        return slot.get();
    }

    // "props/crate" becomes "templates/props/crate.json".
    static std::string file(std::string_view name) {
        return "templates/" + std::string(name) + ".json";
    }

private:
    // These three are borrowed from checkContent and must outlive this object.
    const std::filesystem::path& root_;
    const Layers& layers_;
    ContentErrors& all_;
    std::map<std::string, std::unique_ptr<content::TreePlan>> plans_;
    std::set<std::string> planning_;
};

}  // namespace

ContentErrors checkContent(const std::filesystem::path& root, const Layers& layers) {
    ContentErrors all;
    CheckedTemplates templates(root, layers, all);
    const auto records = readSceneList(root / kSceneListFile, std::string(kSceneListFile), all);
    for (const SceneRecord& record : records) {
        // Kept apart from `all`, which the template source appends to during planning; a
        // template's problems therefore come before those of the scene that first used it.
        ContentErrors found;
        if (auto document = content::readJsonFile(root / record.path, record.path, found))
            content::planScene(*document, record.path, layers, templates, found);
        all.insert(all.end(), found.begin(), found.end());
    }
    std::error_code ec;
    const std::filesystem::path folder = root / "templates";
    if (std::filesystem::is_directory(folder, ec)) {
        std::vector<std::string> names;
        // The error_code forms end the walk on a folder that cannot be read, where the plain ones
        // would throw.
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
            // "templates/props/crate.json" becomes "props/crate", with forward slashes on every
            // platform, the form in which scenes name templates, so both find the same remembered
            // plan.
            std::string name =
                it->path().lexically_relative(folder).replace_extension().generic_string();
            names.push_back(std::move(name));
        }
        std::sort(names.begin(), names.end());  // a stable report whatever the folder order
        for (const std::string& name : names) {
            ContentErrors ignored;  // its own problems reach `all` through the source
            templates.templatePlan(name, ignored);
        }
    }
    return all;
}

}  // namespace gl
