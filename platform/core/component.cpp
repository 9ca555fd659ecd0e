/*
 * Passes a component's requests on to the object that owns it and the engine behind that object:
 * delayed calls go to the scheduler, routines to the routine runner, and enable changes to the
 * scene. Except for isActiveAndEnabled() and typeName(), the methods here work through owner_,
 * which starts null, so a component needs an owner before they are called.
 */
#include "platform/core/component.h"

#include "platform/core/component_types.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace gl {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}
Engine& Component::engine() const {
    return owner_->engine();
}
const Time& Component::time() const {
    return engine().time();
}
Input& Component::input() const {
    return engine().input();
}
Random& Component::random() const {
    return engine().random();
}

bool Component::isActiveAndEnabled() const {
    return enableCalled_;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Until the component is created, and while its object is hidden, only the flag changes and
    // the scene is not told.
    if (!created_ || !owner_->activeInHierarchy() || registry() == nullptr) return;
    if (enabled)
        owner_->scene().enableComponent(*this);
    else
        owner_->scene().disableComponent(*this);
}

// typeid sees the dynamic type, so an unregistered subclass of a registered type gives "".
std::string_view Component::typeName() const {
    const ComponentType* t = ComponentTypes::instance().find(typeid(*this));
    return t ? std::string_view(t->name) : std::string_view();
}

void Component::invoke(std::string_view operation, double delay) {
    if (!(delay >= 0.0)) delay = 0.0;  // negative or NaN: as soon as possible
    // The scheduler gets an absolute game time: a delay of 2.5 at time 10 is due at 12.5.
    engine().scheduler().schedule(*this, operation, time().time() + delay);
}
bool Component::isInvoking(std::string_view operation) const {
    return engine().scheduler().pending(*this, operation);
}
bool Component::isInvoking() const {
    return engine().scheduler().pending(*this);
}
void Component::cancelInvoke(std::string_view operation) {
    engine().scheduler().cancel(*this, operation);
}
void Component::cancelInvoke() {
    engine().scheduler().cancelAll(*this);
}

RoutineId Component::startRoutine(Routine routine) {
    // A refused start returns 0 and drops the routine.
    if (!owner_->activeInHierarchy()) {
        logLine(concat("A timed routine of ", owner_->name(),
                       " was not started: the object is hidden"));
        return 0;
    }
    return engine().routines().start(*this, std::move(routine));
}
void Component::stopRoutine(RoutineId id) {
    engine().routines().stop(id);
}
void Component::stopAllRoutines() {
    engine().routines().stopAll(*this);
}

}  // namespace gl
