#pragma once
// A component that writes each lifecycle call it receives into a shared journal, so tests can
// assert the order of calls across several components.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

#include <string>
#include <vector>

namespace gl::test {

using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
    explicit Recorder(Journal& journal, std::string label = "")
        : journal_(&journal), label_(std::move(label)) {}

    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixed"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* what) {
        journal_->push_back(label_.empty() ? what : label_ + ":" + what);
    }
    Journal* journal_;
    std::string label_;
};

}  // namespace gl::test
