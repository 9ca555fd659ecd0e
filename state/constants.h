#pragma once
// Names that content must spell exactly: the tags of the feet, the ground and the sand ball,
// and one preference key that nothing reads any more.
#include <string>

namespace game {

class Constants {
public:
    static inline const std::string Pref_Thickness = "Pref_Thick";
    static inline const std::string Tag_SandBall = "SandBall";
    static inline const std::string Tag_Ground = "Ground";
    static inline const std::string Tag_FeetKill = "FeetKill";
    static inline const std::string Tag_FeetTriggerJump = "FeetJumpTrigger";
    static inline const std::string Tag_FeetTop = "FeetTop";
};

}  // namespace game
