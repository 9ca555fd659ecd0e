/*
 * Sets up what the run plays in stages, returning false at the first one that cannot be used. The
 * order is fixed: the build list is made from the content library, and the engine needs that list
 * before a scene is requested. SceneFallback joins last, so a broken start scene makes this
 * function fail instead of causing a detour.
 */
#include "app/start_scene.h"

#include "app/install_layout.h"
#include "app/scene_fallback.h"

#include "platform/content/build_list.h"
#include "platform/content/content_library.h"
#include "platform/content/scene_list.h"
#include "platform/core/engine.h"

#include <cstdio>

namespace gl::app {

bool loadStartScene(Engine& e, const Options& o) {
    auto& content = e.addSystem(std::make_unique<ContentLibrary>(e, contentRoot(o)));
    // The build's catalogue describes the shipped content only, not another folder's.
    if (o.contentDir.empty()) {
        const std::filesystem::path& catalogue = shippedFiles().sceneCatalogue;
        // Checked before the library is given the path, so a missing catalogue gets its own
        // message.
        if (!shippedCatalogueReadable()) {
            std::fprintf(stderr, "giantlegs: the scene catalogue %s is missing\n",
                         catalogue.string().c_str());
            return false;
        }
        content.useSceneCatalogueFile(catalogue);
    }
    ContentErrors listErrors;
    std::vector<SceneEntry> buildList = makeBuildList(content, listErrors);
    // An empty list is the sign of failure here; the reasons are in listErrors.
    if (buildList.empty()) {
        std::fprintf(stderr, "%s", formatErrors(listErrors).c_str());
        std::fprintf(stderr, "giantlegs: the scene list %s cannot be used\n",
                     (content.root() / kSceneListFile).string().c_str());
        return false;
    }
    e.setBuildList(std::move(buildList));

    // Used only when no scene is named: a name in o.scene takes precedence over the level number.
    const int startScene = o.level.value_or(0);
    if (!o.scene.empty()) {
        if (!e.loadScene(std::string_view(o.scene))) {
            std::fprintf(stderr, "giantlegs: no scene named \"%s\" in the build list\n",
                         o.scene.c_str());
            return false;
        }
    } else if (!e.loadScene(startScene)) {
        return false;
    }
    // The request above only picks the scene. It is loaded here, so the content errors can be
    // judged only afterwards.
    e.loadPendingScene();
    if (!content.errors().empty()) {
        std::fprintf(stderr, "%s", formatErrors(content.errors()).c_str());
        if (o.scene.empty())
            std::fprintf(stderr, "giantlegs: scene %d cannot be played\n", startScene);
        else
            std::fprintf(stderr, "giantlegs: scene \"%s\" cannot be played\n", o.scene.c_str());
        return false;
    }
    // From here on a scene that cannot be loaded sends the run back to one that can.
    e.addSystem(std::make_unique<SceneFallback>(e, content));
    return true;
}

}  // namespace gl::app
