/*
 * Turns key presses into selection moves, button presses and pause calls. Each frame update first
 * refreshes the enlarged mark, then handles Escape and P, then moves the selection, and last
 * presses buttons. The selection itself lives in gl::UiSystem, while this component keeps only the
 * object it enlarged and that object's former scale.
 */
#include "ui/keyboard_navigation.h"

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"
#include "ui/pause_menu.h"
#include "ui/settings_panel.h"

#include <algorithm>

namespace game {

namespace {

bool usable(const gl::Button& button) {
    return button.interactable() && button.enabled() && button.sceneObject().activeInHierarchy();
}

}  // namespace

// Each child with at least one usable button replaces the list found before it, so the last such
// child of the last such canvas wins and lists are not merged. The stomp button is left out, so a
// HUD holding only that button does not count as a panel.
std::vector<gl::Button*> KeyboardNavigation::NavigableButtons() const {
    std::vector<gl::Button*> top;
    for (gl::Canvas* canvas : engine().scene().findComponents<gl::Canvas>()) {
        for (gl::SceneObject* child : canvas->sceneObject().children()) {
            std::vector<gl::Button*> buttons;
            child->getComponentsInChildren(buttons);
            std::erase_if(buttons,
                          [this](gl::Button* b) { return !usable(*b) || b == stompButton.get(); });
            if (!buttons.empty()) top = std::move(buttons);
        }
    }
    return top;
}

// A selected object that is hidden, disabled or not a button counts as no selection, so Enter
// cannot press it.
gl::Button* KeyboardNavigation::SelectedButton() const {
    const auto* ui = engine().system<gl::UiSystem>();
    gl::SceneObject* selected = ui ? ui->selectedObject() : nullptr;
    if (!selected) return nullptr;
    auto* button = selected->getComponent<gl::Button>();
    return button && usable(*button) ? button : nullptr;
}

void KeyboardNavigation::MoveSelection(int step) {
    const std::vector<gl::Button*> buttons = NavigableButtons();
    if (buttons.empty()) return;
    const auto at = std::find(buttons.begin(), buttons.end(), SelectedButton());
    int index = 0;
    // A selection outside the top panel is not found either, so moving starts afresh at the first
    // button, or at the last when going backwards.
    if (at != buttons.end()) {
        const int count = int(buttons.size());
        // C++ keeps the sign in %, hence the added count: with 3 buttons, index 0 and step -1 give
        // -1, then 2.
        index = ((int(at - buttons.begin()) + step) % count + count) % count;
    } else if (step < 0) {
        index = int(buttons.size()) - 1;
    }
    gl::Button* chosen = buttons[size_t(index)];
    if (auto* ui = engine().system<gl::UiSystem>()) ui->setSelectedObject(&chosen->sceneObject());
    markSelected(chosen);
}

void KeyboardNavigation::markSelected(gl::Button* button) {
    gl::SceneObject* object = button ? &button->sceneObject() : nullptr;
    // Without this return the enlarged scale would be saved as the normal one and the button would
    // grow at every call.
    if (marked_.get() == object) return;
    if (marked_) marked_->transform().setLocalScale(markedScale_);
    marked_ = object;
    if (!object) return;
    markedScale_ = object->transform().localScale();
    object->transform().setLocalScale(markedScale_ * std::clamp(selectedScale, 1.0f, 2.0f));
}

// No update follows to clear the mark, so the button gets its own scale back here.
void KeyboardNavigation::onDisable() {
    markSelected(nullptr);
}

void KeyboardNavigation::escape() {
    // One press backs out one level: closing the settings leaves the pause state alone.
    if (settings && settings->isOpen()) {
        settings->Close();
        return;
    }
    if (!pauseMenu) return;
    if (pauseMenu->isPaused() && pauseMenu->panelShows())
        pauseMenu->Resume();
    else
        pauseMenu->Pause();
}

void KeyboardNavigation::update() {
    const gl::Input& keys = input();
    // A selection the pointer moved, or that a closed panel took away, loses its mark. Only a
    // marked button costs a look at the panels; a frame of play without keys costs nothing.
    if (marked_) {
        gl::Button* selected = SelectedButton();
        const std::vector<gl::Button*> buttons = NavigableButtons();
        if (selected && std::find(buttons.begin(), buttons.end(), selected) == buttons.end())
            selected = nullptr;
        markSelected(selected);
    }

    if (keys.keyDown(gl::Key::Escape)) escape();
    if (keys.keyDown(gl::Key::P) && pauseMenu) {
        if (pauseMenu->isPaused() && pauseMenu->panelShows() && !(settings && settings->isOpen()))
            pauseMenu->Resume();
        else if (!(settings && settings->isOpen()))
            pauseMenu->Pause();
    }
    // The input model has no modifier keys, so Tab only moves forward.
    if (keys.keyDown(gl::Key::Tab)) MoveSelection(1);
    // Two keys of one pair pressed in the same frame make a single step.
    if (keys.keyDown(gl::Key::Down) || keys.keyDown(gl::Key::Right)) MoveSelection(1);
    if (keys.keyDown(gl::Key::Up) || keys.keyDown(gl::Key::Left)) MoveSelection(-1);
    if (keys.keyDown(gl::Key::Enter)) {
        if (gl::Button* button = SelectedButton()) button->press();
    }
    // Read after Escape and P are handled, so Space does not stomp in the frame that pauses.
    const bool paused = pauseMenu && pauseMenu->isPaused();
    if (keys.keyDown(gl::Key::Space) && !paused && stompButton && usable(*stompButton))
        stompButton->press();
}

}  // namespace game
