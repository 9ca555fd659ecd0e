/*
 * Turns scene and template files into live objects in two stages: a file is first planned in full,
 * and only a complete plan reaches buildTree. A failure at the planning stage goes through one
 * refusal path that logs the problems and keeps them. Template plans are cached and shared by
 * scene loads and single copies. The scene catalogue is made on first request and then remembered,
 * whether it succeeded or not.
 */
#include "platform/content/content_library.h"

#include "platform/content/internal/template_plans.h"
#include "platform/content/internal/tree_builder.h"
#include "platform/content/internal/tree_planner.h"
#include "platform/content/json_file.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

#include <cmath>

namespace gl {

struct ContentLibrary::Impl {
    // The templates member is built from the root member, not from the moved-from parameter, so
    // root must stay declared before templates.
    Impl(Engine& e, std::filesystem::path r)
        : engine(e), root(std::move(r)), templates(root, e.layers()) {}

    Engine& engine;
    std::filesystem::path root;
    content::TemplatePlans templates;
    ContentErrors errors;
    int refusedScenes = 0;
    Resources resources;
    std::optional<std::vector<SceneRecord>> catalogue;
    // Tells "not asked for yet" from "asked for and failed", since catalogue is empty in both
    // cases.
    bool catalogueTried = false;

    void refuse(const ContentErrors& found, std::string_view what) {
        logLine(concat(what, " refused:\n", formatErrors(found)));
        errors.insert(errors.end(), found.begin(), found.end());
    }

    // Builds into the engine's current scene and returns the first root. A broken template gives
    // its problems again on each request, so repeated calls lengthen errors() until it is cleared.
    SceneObject* copy(std::string_view name, const content::Placement& where) {
        ContentErrors found;
        const content::TreePlan* plan = templates.templatePlan(name, found);
        if (!plan) {
            refuse(found, concat("A copy of template \"", name, "\""));
            return nullptr;
        }
        auto roots = content::buildTree(engine.scene(), *plan, where);
        return roots.empty() ? nullptr : roots.front();
    }
};

ContentLibrary::ContentLibrary(Engine& engine, std::filesystem::path root)
    : impl_(std::make_unique<Impl>(engine, std::move(root))) {}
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
    // Without a readable document planning is skipped and plan stays empty, so an unreadable file
    // and a faulty one share the refusal below.
    if (auto document = content::readJsonFile(impl_->root / display, display, found))
        plan =
            content::planScene(*document, display, impl_->engine.layers(), impl_->templates, found);
    if (!plan) {
        impl_->refuse(found, concat("Scene ", display));
        // This count is separate from the error list: clearErrors() leaves it unchanged, and a
        // refused template copy does not raise it.
        ++impl_->refusedScenes;
        return false;
    }
    content::buildTree(scene, *plan, {});
    return true;
}

SceneObject* ContentLibrary::instantiate(std::string_view templateName, const Vec3& position,
                                         const Quat& rotation) {
    content::Placement where;
    // One bad number discards the whole pose: position (1, 2, 3) with a NaN in the rotation also
    // loses the position. The copy is still made.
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
    return impl_->templates.templateExists(name);
}

void ContentLibrary::clearTemplateCache() {
    // Refused templates are remembered as well as good ones, so a repaired file stays refused
    // until the cache is cleared.
    impl_->templates.clear();
}

int ContentLibrary::refusedScenes() const {
    return impl_->refusedScenes;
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
    // This destroys the records, so a pointer returned earlier by sceneCatalogue() must not be
    // used after this call. Resetting the flag makes the next request read the new file.
    impl_->catalogue.reset();
    impl_->catalogueTried = false;
}

const std::vector<SceneRecord>* ContentLibrary::sceneCatalogue() {
    if (impl_->catalogueTried) return impl_->catalogue ? &*impl_->catalogue : nullptr;
    // Set before the work, so each early return below is remembered: a failure is logged once and
    // later calls return null at once.
    impl_->catalogueTried = true;
    const std::string name(kSceneCatalogueResource);
    if (!impl_->resources.has(name)) {
        ContentErrors found;
        auto records =
            readSceneList(impl_->root / kSceneListFile, std::string(kSceneListFile), found);
        // A single problem refuses the whole list, even if other records were read.
        if (!found.empty()) {
            impl_->refuse(found, "The scene list");
            return nullptr;
        }
        // The list is written out as JSON and parsed back below, so both sources pass through
        // parseSceneCatalogue and the resource can also be loaded by name.
        impl_->resources.addText(name, sceneCatalogueJson(records), Resources::Kind::Json);
    }
    const std::string* text = impl_->resources.load(name);
    if (!text) return nullptr;
    impl_->catalogue = parseSceneCatalogue(*text);
    return impl_->catalogue ? &*impl_->catalogue : nullptr;
}

}  // namespace gl
