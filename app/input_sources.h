#pragma once
// The engine takes one input source; a run has up to three (the window, the --script file, the
// bot). This polls each of them into the same frame, in the order they were added.
#include "platform/core/input.h"

#include <vector>

namespace gl::app {

class InputSources final : public InputSource {
public:
    // The source must outlive this list (or be polled no more).
    void add(InputSource& source) { sources_.push_back(&source); }
    void poll(Input& input, uint64_t frame) override;

private:
    std::vector<InputSource*> sources_;
};

}  // namespace gl::app
