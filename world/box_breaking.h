#pragma once
// What the crates, the bonus chest and the key share when they break or are picked up: the box
// analytics event, hiding the intact model, copying an icon, the coin bank and the HUD. Every
// step that meets missing content logs one line naming the object and skips itself; the parts
// content must wire are checked when it is loaded.
#include "platform/core/object.h"

#include <string>
#include <string_view>

namespace gl {
class Component;
class SceneObject;
struct TemplateRef;
}  // namespace gl

namespace game {

class Hud;

namespace box_breaking {

// "Health", "Coin" or "Empty"; skipped without a registered analytics manager.
void sendBoxEvent(const gl::Component& self, const std::string& boxType);

// `who` names the class in log lines ("CollectableCrate").
void logProblem(const gl::Component& self, std::string_view who, std::string_view what);

// Switches off the MeshRenderer of `object`.
void hideMesh(const gl::Component& self, std::string_view who, gl::SceneObject& object);
// A copy of `icon` at the object's world position with no rotation.
void copyIcon(const gl::Component& self, std::string_view who, const gl::TemplateRef& icon);

// Removes the object `seconds` of game time from now (at once for a bad delay, logged).
void destroyAfter(gl::Component& self, std::string_view who, float seconds);

// Adds to the saved coin bank without overflowing it, then shows the new bank on the HUD with
// a pulse. Amounts below 1 change nothing.
void creditCoins(const gl::Component& self, std::string_view who, int amount);

// The registered gameplay HUD, or null (logged).
Hud* hud(const gl::Component& self, std::string_view who);

}  // namespace box_breaking
}  // namespace game
