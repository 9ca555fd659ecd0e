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

bool Scheduler::pending(const Component& target, std::string_view operation) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.target.get() == &target && c.operation == operation;
    });
}

bool Scheduler::pending(const Component& target) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.target.get() == &target; });
}

void Scheduler::cancel(const Component& target, std::string_view operation) {
    std::erase_if(calls_, [&](const Call& c) {
        return c.target.get() == &target && c.operation == operation;
    });
}

void Scheduler::cancelAll(const Component& target) {
    std::erase_if(calls_, [&](const Call& c) { return c.target.get() == &target; });
}

void Scheduler::runDue(double now) {
    const uint64_t passStart = nextSequence_;
    for (;;) {
        // Drop the calls of destroyed components, then take the earliest due call.
        std::erase_if(calls_, [](const Call& c) { return !c.target; });
        auto best = calls_.end();
        for (auto it = calls_.begin(); it != calls_.end(); ++it) {
            if (it->sequence >= passStart || it->dueTime > now) continue;
            if (best == calls_.end() || it->dueTime < best->dueTime ||
                (it->dueTime == best->dueTime && it->sequence < best->sequence))
                best = it;
        }
        if (best == calls_.end()) return;
        Call call = std::move(*best);
        calls_.erase(best);
        Component* target = call.target.get();
        const ComponentType* type = ComponentTypes::instance().find(typeid(*target));
        const Operation* op = type ? type->operation(call.operation) : nullptr;
        if (!op) {
            logLine(concat("Scheduled call ", call.operation, " of ", target->sceneObject().name(),
                           " was not run: its component has no such operation"));
            continue;
        }
        (*op)(*target, OperationArg{});
    }
}

}  // namespace gl
