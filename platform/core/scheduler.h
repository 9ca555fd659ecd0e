#pragma once
// Scheduled calls: a component's registered operation, by name, after a delay in game time.
// Calls fall due in the routine phase of the frame, earliest first, and end with their
// component.
#include "platform/core/object.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gl {

class Component;

class Scheduler {
public:
    void schedule(Component& target, std::string_view operation, double dueTime);
    bool pending(const Component& target, std::string_view operation) const;
    bool pending(const Component& target) const;
    void cancel(const Component& target, std::string_view operation);
    void cancelAll(const Component& target);
    size_t count() const;

    // Runs every call due at `now` that was scheduled before this pass began; a call scheduled
    // during the pass (even with no delay) waits for the next frame.
    void runDue(double now);
    void clear() {
        calls_.clear();
        running_.clear();
        nextRunning_ = 0;
    }

private:
    struct Call {
        Ref<Component> target;
        std::string operation;
        double dueTime;
        uint64_t sequence;
    };
    // Calls still waiting; the pass under way holds its due calls apart, in running order, so
    // a pass costs one sweep and one sort however many calls fall due together.
    std::vector<Call> calls_;
    std::vector<Call> running_;
    size_t nextRunning_ = 0;  // running_[nextRunning_...] have not run yet
    bool inPass_ = false;
    uint64_t nextSequence_ = 0;
};

}  // namespace gl
