/*
 * Gives breakable objects and pickups their common side effects. The functions keep no state of
 * their own: they reach services through the calling component's registry or engine, and saved
 * values through PreferenceManager. Problems pass through logProblem, and the caller then carries
 * on with its remaining steps.
 */
#include "world/box_breaking.h"

#include "platform/content/content_library.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/render/mesh_renderer.h"
#include "services/fb_manager.h"
#include "services/preference_manager.h"
#include "state/game_registry.h"
#include "state/screens.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace game::box_breaking {

void sendBoxEvent(const gl::Component& self, const std::string& boxType) {
    if (FBManager* analytics = registryOf(self).analytics())
        analytics->FBBoxesDestroyedEvent(boxType);
}

void logProblem(const gl::Component& self, std::string_view who, std::string_view what) {
    gl::logLine(gl::concat(who, " on \"", self.sceneObject().name(), "\": ", what));
}

// Only the renderer is disabled; the object stays active, so its other components and children
// carry on until it is removed.
void hideMesh(const gl::Component& self, std::string_view who, gl::SceneObject& object) {
    if (gl::MeshRenderer* mesh = object.getComponent<gl::MeshRenderer>())
        mesh->setEnabled(false);
    else
        logProblem(self, who, gl::concat("\"", object.name(), "\" has no mesh to hide"));
}

void copyIcon(const gl::Component& self, std::string_view who, const gl::TemplateRef& icon) {
    if (icon.empty()) return logProblem(self, who, "icon is not set; no icon shown");
    gl::ContentLibrary* library = self.engine().system<gl::ContentLibrary>();
    if (!library) return logProblem(self, who, "no content library; no icon shown");
    library->instantiate(icon, self.transform().position(), gl::Quat(1, 0, 0, 0));
}

void destroyAfter(gl::Component& self, std::string_view who, float seconds) {
    // The negated comparison also catches NaN, which a plain test for below 0 would let through;
    // infinity is caught by isfinite.
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        logProblem(self, who,
                   gl::concat("timeToDestroy ", seconds, " is not a delay; removed at once"));
        seconds = 0.0f;
    }
    self.sceneObject().scene().destroy(self.sceneObject(), seconds);
}

void creditCoins(const gl::Component& self, std::string_view who, int amount) {
    if (amount < 1) return;
    // Summed in 64 bits because an int could overflow: 2147483600 + 100 gives 2147483700, which is
    // then held at 2147483647.
    const int64_t sum = int64_t(PreferenceManager::TotalCoins()) + amount;
    constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
    if (sum > kMost) logProblem(self, who, gl::concat("the coin bank is full; kept at ", kMost));
    PreferenceManager::TotalCoins(int(sum > kMost ? kMost : sum));
    // The bank is written before the HUD is looked up, so a missing HUD costs no coins; the text
    // shows the value read back.
    if (Hud* screen = hud(self, who))
        screen->UpdateCoinText(float(PreferenceManager::TotalCoins()), true);
}

// Callers must test the result, since null is returned after the log line.
Hud* hud(const gl::Component& self, std::string_view who) {
    Hud* screen = registryOf(self).hud();
    if (!screen) logProblem(self, who, "no gameplay HUD in the registry; the HUD is not updated");
    return screen;
}

}  // namespace game::box_breaking
