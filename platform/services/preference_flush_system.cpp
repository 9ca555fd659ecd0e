/*
 * Flushes the preference store after each frame and once more on destruction.
 */
#include "platform/services/preference_flush_system.h"

#include "platform/services/preference_store.h"

namespace gl {

PreferenceFlushSystem::~PreferenceFlushSystem() {
    store_.flush();
}

void PreferenceFlushSystem::endOfFrame() {
    store_.flush();
}

}  // namespace gl
