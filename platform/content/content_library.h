#pragma once
// The content of the game under one root folder: scene files, template files (templates/<name>
// .json), the scene list and resources by name. Added to the engine as a system so components
// can copy templates: engine.system<ContentLibrary>()->instantiate("Human", position, rotation).
// Nothing here throws or crashes on a bad file: problems come back as ContentErrors, are logged,
// and are kept in errors() so the program can exit non-zero with them.
#include "platform/content/content_error.h"
#include "platform/content/resources.h"
#include "platform/content/scene_list.h"
#include "platform/core/component_types.h"
#include "platform/core/engine_system.h"
#include "platform/core/math.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace gl {

class Engine;
class Scene;
class SceneObject;

class ContentLibrary final : public EngineSystem {
public:
    ContentLibrary(Engine& engine, std::filesystem::path root);
    ~ContentLibrary() override;

    const std::filesystem::path& root() const;

    // Adds a scene file's objects (path relative to the root) to the scene. A file with any
    // problem is refused whole: nothing of it is created, every problem is logged and kept.
    bool loadScene(std::string_view file);
    bool loadScene(Scene& scene, std::string_view file);

    // A copy of a template with its root at a world pose, or under `parent` with the template's
    // own local values (a null parent makes it a root). Null (logged, kept) if the template is
    // unknown or broken. References inside the template point into the copy.
    SceneObject* instantiate(std::string_view templateName, const Vec3& position,
                             const Quat& rotation);
    SceneObject* instantiate(std::string_view templateName, SceneObject* parent);
    SceneObject* instantiate(const TemplateRef& ref, const Vec3& position, const Quat& rotation) {
        return instantiate(std::string_view(ref.name), position, rotation);
    }
    SceneObject* instantiate(const TemplateRef& ref, SceneObject* parent) {
        return instantiate(std::string_view(ref.name), parent);
    }

    bool templateExists(std::string_view name) const;
    // Parsed templates are kept; this forgets them (after an author changed a file).
    void clearTemplateCache();

    // How many scene loads have been refused so far.
    int refusedScenes() const;

    // Every problem of every refused load or copy since the last clearErrors().
    const ContentErrors& errors() const;
    void clearErrors();

    Resources& resources();
    // Registers the build's catalogue file as the "SceneCatalogue" resource. Without one, the
    // catalogue is made from the content's scene list when first asked for.
    void useSceneCatalogueFile(std::filesystem::path file);
    // The records of the catalogue; null (logged) when it is missing or malformed.
    const std::vector<SceneRecord>* sceneCatalogue();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gl
