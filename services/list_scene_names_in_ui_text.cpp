/*
 * Builds one string from the catalogue's records and sets it a single time, so later catalogue
 * changes do not show; without a catalogue the text is set to an empty string.
 */
#include "services/list_scene_names_in_ui_text.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"
#include "services/build_scenes.h"

#include <string>

namespace game {

void ListSceneNamesInUiText::onCreate() {
    gl::Text* text = sceneObject().getComponent<gl::Text>();
    if (!text) {
        gl::logLine(gl::concat("ListSceneNamesInUiText: \"", sceneObject().name(),
                               "\" has no UI text to fill"));
        return;
    }
    std::string lines;
    for (const BuildSceneRecord& record : BuildScenes::Records(engine()))
        lines += record.ToString() + "\n";
    text->setText(std::move(lines));
}

}  // namespace game
