/*
 * Multiplies the local rotation by a small step each frame; 20 degrees per second over 0.05 s
 * gives 1 degree.
 */
#include "ui/motion/rotate_me.h"

#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace game {

void RotateMe::update() {
    const float dt = time().deltaTime();
    timer -= dt;
    gl::Transform& t = transform();
    t.setLocalRotation(t.localRotation() * gl::angleAxis(speed * dt, gl::Vec3(0.0f, 0.0f, 1.0f)));
}

}  // namespace game
