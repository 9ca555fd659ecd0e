/*
 * Plays the panel between two levels and leads on to the next scene. onEnable fills in the texts
 * and starts the animate routine, which sets the row of level nodes and then hands over through
 * callbacks: popCheckMark, finishPop, slideBoxes. The node lists run in parallel, with level n at
 * index n - 1. A missing node or tween system is logged and the sequence goes on with what it has.
 * OnNextLevel is separate and does not wait for the animation.
 */
#include "ui/next_level_panel.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/build_scenes.h"
#include "services/preference_manager.h"
#include "state/game_registry.h"
#include "state/level.h"
#include "ui/screen_links.h"

#include <string_view>

namespace game {

namespace {

using Nodes = std::vector<gl::Ref<gl::SceneObject>>;

// An index outside the list and an empty entry are treated alike: logged and skipped, so one gap
// in the content does not stop the rest.
void setShown(const Nodes& nodes, int index, bool shown, const char* list) {
    if (index >= 0 && index < int(nodes.size()) && nodes[size_t(index)]) {
        nodes[size_t(index)]->setActive(shown);
        return;
    }
    gl::logLine(gl::concat("NextLevelPanel: ", list, " entry ", index, " is missing"));
}

}  // namespace

// Levels count from 1, and the one after kRegularLevels is 1 again.
int NextLevelPanel::NextLevelNumber(int levelNumber) {
    const int next = levelNumber + 1;
    return next > kRegularLevels ? 1 : next;
}

// The title is what follows the marker, up to a second copy of it if there is one: for level 3,
// "Level_3_Park" gives "Park". The closing underscore keeps level 1 from matching "Level_12_". No
// marker gives nullopt, while a name ending at the marker gives an empty title.
std::optional<std::string> NextLevelPanel::TitleIn(const std::string& sceneName, int levelNumber) {
    const std::string marker = gl::concat("Level_", levelNumber, "_");
    const size_t first = sceneName.find(marker);
    if (first == std::string::npos) return std::nullopt;
    const size_t begin = first + marker.size();
    const size_t end = sceneName.find(marker, begin);
    return sceneName.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

void NextLevelPanel::onEnable() {
    Level* level = registryOf(*this).currentLevel();
    if (!level) {
        gl::logLine("NextLevelPanel: no current level; the panel stays as the content made it");
        return;
    }
    const int thisLevel = level->myLevelNumber;
    const int nextLevel = NextLevelNumber(thisLevel);
    showTitle(ThisLevelName.get(), thisLevel, "ThisLevelName");
    if (ThisLevelText) ThisLevelText->setText(gl::concat("关卡", thisLevel, " 已完成"));
    showTitle(NextLevelName.get(), nextLevel, "NextLevelName");
    if (NextLevelText) NextLevelText->setText(gl::concat("关卡", nextLevel));

    // A showing replays the whole animation: what an earlier one left pending would finish it
    // out of step.
    if (auto* tweens = engine().system<gl::TweenSystem>()) {
        tweens->cancel(sceneObject());
        // The pop's tweens belong to the check mark's object, so cancelling the panel's own does
        // not reach them.
        if (poppingCheckMark_) tweens->cancel(*poppingCheckMark_);
    }
    // Level 0 would give node index -1; the texts above are set all the same.
    if (thisLevel < 1) {
        gl::logLine(gl::concat("NextLevelPanel: level number ", thisLevel,
                               " has no node; nothing is animated"));
        return;
    }
    startRoutine(animate(thisLevel));
}

// Relies on a level's number being its build index. A null text is skipped quietly, but a missing
// scene or marker is still logged.
void NextLevelPanel::showTitle(gl::Text* text, int levelNumber, const char* what) {
    for (const BuildSceneRecord& record : BuildScenes::Records(engine())) {
        if (record.buildIndex != levelNumber) continue;
        const auto title = TitleIn(record.name, levelNumber);
        if (!title) {
            gl::logLine(gl::concat("NextLevelPanel: scene \"", record.name, "\" holds no \"Level_",
                                   levelNumber, "_\"; ", what, " is left as it is"));
        } else if (text) {
            text->setText(*title);
        }
        return;
    }
    gl::logLine(gl::concat("NextLevelPanel: the scene catalogue has no build index ", levelNumber,
                           "; ", what, " is left as it is"));
}

gl::Routine NextLevelPanel::animate(int levelNumber) {
    co_await gl::NextFrame{};  // one frame, so the panel is laid out first
    const int node = levelNumber - 1;
    // For level 4 the node is 3, so nodes 0 to 2 show just their check marks.
    for (int i = 0; i < node; ++i) {
        setShown(LevelCheckMarks, i, true, "LevelCheckMarks");
        setShown(ClearedLevel, i, false, "ClearedLevel");
        setShown(CurrentLevel, i, false, "CurrentLevel");
        setShown(NextLevel, i, false, "NextLevel");
    }
    setShown(ClearedLevel, node, true, "ClearedLevel");
    setShown(NextLevel, node, false, "NextLevel");
    // The finished level shows as cleared for this long before its check mark replaces it.
    co_await gl::WaitSeconds{kClearedHold};
    setShown(CurrentLevel, node, false, "CurrentLevel");
    setShown(ClearedLevel, node, false, "ClearedLevel");
    setShown(LevelCheckMarks, node, true, "LevelCheckMarks");
    popCheckMark(node);
}

void NextLevelPanel::popCheckMark(int node) {
    auto* tweens = engine().system<gl::TweenSystem>();
    // Only the upper bound needs checking, as onEnable lets no level below 1 through.
    const bool known = node < int(LevelCheckMarks.size()) && LevelCheckMarks[size_t(node)];
    if (!tweens || !known) {
        // Without the check mark (already logged) or tweens the pop is skipped, not the rest.
        if (!tweens) gl::logLine("NextLevelPanel: no tween library; the check mark does not pop");
        finishPop(node);
        return;
    }
    gl::SceneObject& checkMark = *LevelCheckMarks[size_t(node)];
    // Remembered so that a later showing can cancel this pop.
    poppingCheckMark_ = &checkMark;
    gl::Ref<NextLevelPanel> self(this);
    gl::Ref<gl::SceneObject> mark(checkMark);
    tweens->scaleLocal(checkMark, gl::Vec3(kPopScale), kPopSeconds).onComplete([=] {
        // The panel or the mark may be gone when the first half ends; the sequence then stops
        // here.
        if (!self || !mark) return;
        auto* again = self->engine().system<gl::TweenSystem>();
        // Second half of the pop, back to normal size; only its end moves the sequence on.
        again->scaleLocal(*mark, gl::Vec3(1.0f), kPopSeconds).onComplete([=] {
            if (self) self->finishPop(node);
        });
    });
}

void NextLevelPanel::finishPop(int node) {
    ThisLevelCheckMark->setActive(true);
    auto* tweens = engine().system<gl::TweenSystem>();
    if (!tweens) {
        slideBoxes(node);
        return;
    }
    // Tied to the panel's own object, so it ends with the panel.
    tweens->delayedCall(sceneObject(), kBoxesHold, [this, node] { slideBoxes(node); });
}

void NextLevelPanel::slideBoxes(int node) {
    // The last node has no follower to mark as current: with 10 entries, node 8 still updates node
    // 9, and node 9 skips this. The size is cast to int before the subtraction, so an empty list
    // gives -1 instead of wrapping round.
    if (node < int(ClearedLevel.size()) - 1) {
        const int following = node + 1;
        setShown(ClearedLevel, following, false, "ClearedLevel");
        setShown(LevelCheckMarks, following, false, "LevelCheckMarks");
        setShown(CurrentLevel, following, true, "CurrentLevel");
        setShown(NextLevel, following, false, "NextLevel");
    }
    auto* tweens = engine().system<gl::TweenSystem>();
    if (!tweens) {
        gl::logLine("NextLevelPanel: no tween library; the boxes do not slide");
        return;
    }
    // Both boxes keep their own height and slide only sideways, this level's out to kSlideOutX and
    // the next one's to x 0.
    const gl::Vec2 thisAt = thislevelBox->anchoredPosition();
    tweens->moveAnchored(thislevelBox->sceneObject(), {kSlideOutX, thisAt.y}, kSlideSeconds);
    const gl::Vec2 nextAt = nextlevelBox->anchoredPosition();
    tweens->moveAnchored(nextlevelBox->sceneObject(), {0.0f, nextAt.y}, kSlideSeconds);
}

// Enough keys for the bonus scene come before the next level, even after the last regular one.
// leaving records whether a load was accepted; if it stays false, scene 1 is loaded.
void NextLevelPanel::OnNextLevel() {
    const int keys = PreferenceManager::CollectedKeys();
    int levelNumber = 0;
    if (Level* level = registryOf(*this).currentLevel()) {
        levelNumber = level->myLevelNumber;
    } else {
        levelNumber = engine().activeSceneIndex();
        gl::logLine(gl::concat("NextLevelPanel: no current level; taking the active build index ",
                               levelNumber, " as the level number"));
    }
    bool leaving = false;
    if (keys >= kKeysForBonus) {
        // Stored before the load, while the level number is still at hand.
        PreferenceManager::currentLevelBeforeBonusLevel(levelNumber);
        leaving = engine().loadScene(std::string_view(kBonusScene));
    } else if (levelNumber < kRegularLevels) {
        const int next = engine().activeSceneIndex() + 1;
        // The following build index is loaded only if isLevelScene accepts it for the next level
        // number, so a different scene in that place is not entered by mistake.
        if (isLevelScene(engine(), next, levelNumber + 1)) leaving = engine().loadScene(next);
    }
    // After the last level, and in a build that lacks the scene the way on leads to, the cycle
    // starts again: the button must never leave the player stuck on the panel.
    if (!leaving) {
        // Starting over after the last level is the normal cycle, so it is not logged; the message
        // is for a next level or bonus scene that could not be loaded.
        if (levelNumber < kRegularLevels || keys >= kKeysForBonus)
            gl::logLine("NextLevelPanel: the way on is not in this build; back to level 1");
        engine().loadScene(1);
    }
}

}  // namespace game
