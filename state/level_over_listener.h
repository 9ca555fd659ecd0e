#pragma once
// A level object that must stop where it is when the legs reach the level's end (humans stop
// running, stabbing and leaping). GameManager::StopAllEnemies calls every active one.
namespace game {

class LevelOverListener {
public:
    virtual ~LevelOverListener() = default;
    virtual void OnLevelOver() = 0;
};

}  // namespace game
