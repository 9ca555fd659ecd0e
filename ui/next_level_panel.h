#pragma once
// The level-complete panel: a row of level nodes and two boxes. It names the level just won and
// the one to come (titles from the scene catalogue), marks the earlier levels done, pops the won
// level's node into a check mark, then slides the won level's box out and the next one's in.
// Its button leaves for the bonus level (three keys) or the next level, level 1 after level 5.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <optional>
#include <string>
#include <vector>

namespace gl {
class RectTransform;
class SceneObject;
class Text;
}  // namespace gl

namespace game {

class NextLevelPanel : public gl::Component {
public:
    // The node lists hold one entry per regular level; index = level number - 1.
    std::vector<gl::Ref<gl::SceneObject>> LevelCheckMarks;
    std::vector<gl::Ref<gl::SceneObject>> ClearedLevel;
    std::vector<gl::Ref<gl::SceneObject>> CurrentLevel;
    std::vector<gl::Ref<gl::SceneObject>> NextLevel;
    gl::Ref<gl::RectTransform> thislevelBox;
    gl::Ref<gl::Text> ThisLevelName;
    gl::Ref<gl::Text> ThisLevelText;
    gl::Ref<gl::SceneObject> ThisLevelCheckMark;
    gl::Ref<gl::RectTransform> nextlevelBox;
    gl::Ref<gl::Text> NextLevelName;
    gl::Ref<gl::Text> NextLevelText;

    static constexpr int kRegularLevels = 5;
    static constexpr int kKeysForBonus = 3;
    static constexpr const char* kBonusScene = "Level_ChestSmash";
    // Animation timing, seconds of game time.
    static constexpr double kClearedHold = 0.5;   // cleared look before the check mark pops
    static constexpr float kPopSeconds = 0.25f;   // each half of the pop
    static constexpr double kBoxesHold = 1.0;     // after the pop, before the boxes slide
    static constexpr float kSlideSeconds = 0.5f;  // each box's slide
    static constexpr float kPopScale = 3.0f;
    // Where the won level's box slides to, in the interface's reference units.
    static constexpr float kSlideOutX = 2000.0f;

    // The level after `levelNumber`: level 1 follows the last regular level.
    static int NextLevelNumber(int levelNumber);
    // The title in a level's scene name: the text after "Level_" n "_" up to its next
    // occurrence or the end; nothing when the name does not hold it.
    static std::optional<std::string> TitleIn(const std::string& sceneName, int levelNumber);

    // Bound to the panel's button by content.
    void OnNextLevel();

protected:
    void onEnable() override;

private:
    void showTitle(gl::Text* text, int levelNumber, const char* what);
    gl::Routine animate(int levelNumber);
    void popCheckMark(int node);
    void finishPop(int node);
    void slideBoxes(int node);

    gl::Ref<gl::SceneObject> poppingCheckMark_;  // whose tweens a new showing cancels
};

}  // namespace game
