#pragma once
// A trap on the path: hidden until the left leg comes within activateRange, then sprung for the
// rest of the scene. A sprung trap costs the legs health at each new touch of a foot part and
// flashes the nearer leg.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "world/problem_log.h"

#include <string>

namespace gl {
class SceneObject;
struct Contact;
}  // namespace gl

namespace game {

class Trap : public gl::Component {
public:
    // Scene units: the trap springs when the left leg is nearer than this.
    float activateRange = 0.0f;
    // Health taken from the legs at each new contact of a foot part.
    float damageAmount = 0.0f;
    // The trap's visible part, inactive until sprung.
    gl::Ref<gl::SceneObject> trapObj;
    // Sprung. Run-time state: every trap starts hidden, whatever content says.
    bool isActive = false;

    void onCreate() override;
    void update() override;
    void onContactBegin(const gl::Contact& contact) override;

private:
    void warnOnce(const std::string& what);

    ProblemLog problems_;
};

}  // namespace game
