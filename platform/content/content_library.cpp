/*
 * Loads scenes and template copies from a content folder in two stages: JSON is first planned into
 * a tree, and only a finished plan is built into the scene, so a refused file adds no objects.
 * Impl is itself the template source given to the planner, so templates nested in others come back
 * through the same cache. Problems gather in a local list per request, then are logged and
 * appended to the library's errors, which stay until cleared. The scene catalogue is worked out on
 * first request and its outcome kept.
 */
#include "platform/content/content_library.h"

#include "platform/content/internal/tree_builder.h"
#include "platform/content/internal/tree_planner.h"
#include "platform/content/json_file.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

#include <cmath>
#include <map>
#include <set>

namespace gl {

namespace {

// Template names are paths under templates/ without ".json"; nothing may climb out of it.
bool isSafeTemplateName(std::string_view name) {
    // Backslashes are refused because Windows treats them as separators, which the split on '/'
    // below would miss.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos)
        return false;
    size_t start = 0;
    // `<=` gives a trailing slash one more pass: for "props/" the last part starts at 6, the
    // length, and is empty, so the name is refused. After a normal last part `start` is length + 1
    // and the loop ends.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

struct ContentLibrary::Impl final : content::TemplateSource {
    Impl(Engine& e, std::filesystem::path r) : engine(e), root(std::move(r)) {}

    // Held by reference, so the engine must outlive the library.
    Engine& engine;
    std::filesystem::path root;
    // The transparent comparison allows lookup by string_view without building a string.
    std::map<std::string, std::unique_ptr<content::TreePlan>, std::less<>> templates;
    std::set<std::string, std::less<>> planning;  // templates being read, to catch cycles
    ContentErrors errors;
    Resources resources;
    std::optional<std::vector<SceneRecord>> catalogue;
    // Tells "not looked for yet" from "looked for and failed"; an empty `catalogue` alone could
    // mean either.
    bool catalogueTried = false;

    static std::string templateFile(std::string_view name) {
        return "templates/" + std::string(name) + ".json";
    }

    bool templateExists(std::string_view name) const override {
        // Checked before the name becomes part of a path on disk.
        if (!isSafeTemplateName(name)) return false;
        std::error_code ec;
        return std::filesystem::is_regular_file(root / templateFile(name), ec);
    }

    // Returns a plan owned by the cache, valid until the cache is cleared. Failures are not
    // cached: null is returned with the reasons in `out`, and the next request reads the file
    // again.
    const content::TreePlan* templatePlan(std::string_view name, ContentErrors& out) override {
        if (auto it = templates.find(name); it != templates.end()) return it->second.get();
        const std::string file = templateFile(name);
        if (!templateExists(name)) {
            out.push_back({file, "", "", "unknown template \"" + std::string(name) + "\""});
            return nullptr;
        }
        // Reached again for a name still being planned, as when A copies B and B copies A;
        // refusing here ends the recursion.
        if (planning.count(name)) {
            out.push_back({file, "", "", "the template copies itself"});
            return nullptr;
        }
        planning.insert(std::string(name));
        std::optional<content::TreePlan> plan;
        if (auto document = content::readJsonFile(root / file, file, out))
            plan = content::planTemplate(*document, file, engine.layers(), *this, out);
        // Done before the failure return below; a name left behind would make the next request
        // report a cycle that is not there.
        planning.erase(planning.find(name));
        if (!plan) return nullptr;
        auto& slot = templates[std::string(name)];
        slot = std::make_unique<content::TreePlan>(std::move(*plan));
        return slot.get();
    }

    // Logs the problems as one block and also keeps them for errors().
    void refuse(const ContentErrors& found, std::string_view what) {
        logLine(concat(what, " refused:\n", formatErrors(found)));
        errors.insert(errors.end(), found.begin(), found.end());
    }

    SceneObject* copy(std::string_view name, const content::Placement& where) {
        ContentErrors found;
        const content::TreePlan* plan = templatePlan(name, found);
        if (!plan) {
            refuse(found, concat("A copy of template \"", name, "\""));
            return nullptr;
        }
        auto roots = content::buildTree(engine.scene(), *plan, where);
        // The plan may yield several top-level objects; the caller gets the first, or null if
        // there were none.
        return roots.empty() ? nullptr : roots.front();
    }
};

ContentLibrary::ContentLibrary(Engine& engine, std::filesystem::path root)
    : impl_(std::make_unique<Impl>(engine, std::move(root))) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
ContentLibrary::~ContentLibrary() = default;

const std::filesystem::path& ContentLibrary::root() const {
    return impl_->root;
}

bool ContentLibrary::loadScene(std::string_view file) {
    return loadScene(impl_->engine.scene(), file);
}

bool ContentLibrary::loadScene(Scene& scene, std::string_view file) {
    ContentErrors found;
    const std::string display(file);
    std::optional<content::TreePlan> plan;
    if (auto document = content::readJsonFile(impl_->root / display, display, found))
        plan = content::planScene(*document, display, impl_->engine.layers(), *impl_, found);
    // Leaves before buildTree, so a refused scene file does not touch `scene`.
    if (!plan) {
        impl_->refuse(found, concat("Scene ", display));
        return false;
    }
    content::buildTree(scene, *plan, {});
    return true;
}

SceneObject* ContentLibrary::instantiate(std::string_view templateName, const Vec3& position,
                                         const Quat& rotation) {
    content::Placement where;
    // One NaN or infinite component discards the whole pose, position and rotation together, but
    // the copy is still made.
    if (!isFinite(position) || !(std::isfinite(rotation.x) && std::isfinite(rotation.y) &&
                                 std::isfinite(rotation.z) && std::isfinite(rotation.w))) {
        logLine(concat("A copy of template \"", templateName,
                       "\" was given a pose that is not finite; placed at the origin"));
    } else {
        where.position = position;
        where.rotation = rotation;
    }
    return impl_->copy(templateName, where);
}

SceneObject* ContentLibrary::instantiate(std::string_view templateName, SceneObject* parent) {
    content::Placement where;
    where.parent = parent;
    return impl_->copy(templateName, where);
}

bool ContentLibrary::templateExists(std::string_view name) const {
    return impl_->templateExists(name);
}

// Later requests read the files again. Plan pointers handed out earlier become invalid.
void ContentLibrary::clearTemplateCache() {
    impl_->templates.clear();
}

const ContentErrors& ContentLibrary::errors() const {
    return impl_->errors;
}
void ContentLibrary::clearErrors() {
    impl_->errors.clear();
}

Resources& ContentLibrary::resources() {
    return impl_->resources;
}

void ContentLibrary::useSceneCatalogueFile(std::filesystem::path file) {
    impl_->resources.addFile(std::string(kSceneCatalogueResource), std::move(file),
                             Resources::Kind::Json);
    // Forgets the earlier outcome, success or failure, so the next sceneCatalogue() call uses the
    // new file. Pointers that call returned before are no longer valid.
    impl_->catalogue.reset();
    impl_->catalogueTried = false;
}

const std::vector<SceneRecord>* ContentLibrary::sceneCatalogue() {
    // A failed attempt is not repeated: null comes back without a new log entry until
    // useSceneCatalogueFile resets the flag.
    if (impl_->catalogueTried) return impl_->catalogue ? &*impl_->catalogue : nullptr;
    // Set before the work so that the early returns below count as attempts too.
    impl_->catalogueTried = true;
    const std::string name(kSceneCatalogueResource);
    // With no catalogue registered, one is made from the scene list and stored as JSON text under
    // the same name. Both cases then go through the same load and parse. A scene list with any
    // problem is refused whole.
    if (!impl_->resources.has(name)) {
        ContentErrors found;
        auto records =
            readSceneList(impl_->root / kSceneListFile, std::string(kSceneListFile), found);
        if (!found.empty()) {
            impl_->refuse(found, "The scene list");
            return nullptr;
        }
        impl_->resources.addText(name, sceneCatalogueJson(records), Resources::Kind::Json);
    }
    const std::string* text = impl_->resources.load(name);
    if (!text) return nullptr;
    impl_->catalogue = parseSceneCatalogue(*text);
    return impl_->catalogue ? &*impl_->catalogue : nullptr;
}

}  // namespace gl
