#pragma once
// Which colliders belong to a foot of the legs, by their tags: the sole ("FeetKill"), the jump
// collider ("FeetJumpTrigger") and the top ("FeetTop"). Level objects that react to being
// stepped on or touched by a foot (crates, chests, traps) ask this of what touched them.
namespace gl {
class SceneObject;
}

namespace game {

bool isFootPart(const gl::SceneObject& object);

}  // namespace game
