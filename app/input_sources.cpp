/*
 * Forwards one poll to the listed sources, which share the same Input.
 */
#include "app/input_sources.h"

namespace gl::app {

void InputSources::poll(Input& input, uint64_t frame) {
    for (InputSource* source : sources_) source->poll(input, frame);
}

}  // namespace gl::app
