#include "platform/core/scheduler.h"

#include "platform/core/component.h"
#include "platform/core/component_types.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

#include <algorithm>

namespace gl {

void Scheduler::schedule(Component& target, std::string_view operation, double dueTime) {
    calls_.push_back({Ref<Component>(target), std::string(operation), dueTime, nextSequence_++});
}

namespace {

// Handles compare without a look-up; a destroyed target's handle never equals a live one.
bool aims(const Ref<Component>& ref, const Component& target) {
    return ref == Ref<Component>(const_cast<Component&>(target));
}

}  // namespace

bool Scheduler::pending(const Component& target, std::string_view operation) const {
    auto matches = [&](const Call& c) {
        return aims(c.target, target) && c.operation == operation;
    };
    return std::any_of(running_.begin() + ptrdiff_t(nextRunning_), running_.end(), matches) ||
           std::any_of(calls_.begin(), calls_.end(), matches);
}

bool Scheduler::pending(const Component& target) const {
    auto matches = [&](const Call& c) { return aims(c.target, target); };
    return std::any_of(running_.begin() + ptrdiff_t(nextRunning_), running_.end(), matches) ||
           std::any_of(calls_.begin(), calls_.end(), matches);
}

void Scheduler::cancel(const Component& target, std::string_view operation) {
    auto matches = [&](const Call& c) {
        return aims(c.target, target) && c.operation == operation;
    };
    // A due call of the pass under way is emptied in place: the pass skips it.
    for (size_t i = nextRunning_; i < running_.size(); ++i)
        if (matches(running_[i])) running_[i].target.reset();
    std::erase_if(calls_, matches);
}

void Scheduler::cancelAll(const Component& target) {
    for (size_t i = nextRunning_; i < running_.size(); ++i)
        if (aims(running_[i].target, target)) running_[i].target.reset();
    std::erase_if(calls_, [&](const Call& c) { return aims(c.target, target); });
}

size_t Scheduler::count() const {
    size_t waiting = calls_.size();
    for (size_t i = nextRunning_; i < running_.size(); ++i)
        if (running_[i].target) ++waiting;
    return waiting;
}

void Scheduler::runDue(double now) {
    if (inPass_) return;  // asked again by a call it is running: the pass under way goes on
    struct InPass {
        explicit InPass(bool& flag) : flag_(flag) { flag_ = true; }
        ~InPass() { flag_ = false; }
        bool& flag_;
    } inPass(inPass_);
    // Drop the calls of destroyed components and take out the due ones, earliest first; calls
    // scheduled while they run join calls_ and wait for the next pass.
    std::erase_if(calls_, [](const Call& c) { return !c.target; });
    running_.clear();
    nextRunning_ = 0;
    auto notDue = std::stable_partition(calls_.begin(), calls_.end(),
                                        [now](const Call& c) { return c.dueTime > now; });
    running_.assign(std::make_move_iterator(notDue), std::make_move_iterator(calls_.end()));
    calls_.erase(notDue, calls_.end());
    std::sort(running_.begin(), running_.end(), [](const Call& a, const Call& b) {
        return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.sequence < b.sequence;
    });
    while (nextRunning_ < running_.size()) {
        Call call = std::move(running_[nextRunning_++]);
        Component* target = call.target.get();
        if (!target) continue;  // destroyed or cancelled by an earlier call of this pass
        const ComponentType* type = ComponentTypes::instance().find(typeid(*target));
        const Operation* op = type ? type->operation(call.operation) : nullptr;
        if (!op) {
            logLine(concat("Scheduled call ", call.operation, " of ", target->sceneObject().name(),
                           " was not run: its component has no such operation"));
            continue;
        }
        (*op)(*target, OperationArg{});
    }
    running_.clear();
    nextRunning_ = 0;
}

}  // namespace gl
