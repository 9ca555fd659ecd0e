#pragma once
// Names a particle system for content; it does nothing with it (the particles keep the
// colours their content gives them).
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace gl {
class ParticleSystem;
}

namespace game {

class SetCurrentColorToParticle : public gl::Component {
public:
    gl::Ref<gl::ParticleSystem> ps;
};

}  // namespace game
