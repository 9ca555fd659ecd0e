#pragma once
// Brings every preference change to the disk by the end of the frame it was made in.
#include "platform/core/engine_system.h"

namespace gl {

class PreferenceStore;

class PreferenceFlushSystem final : public EngineSystem {
public:
    // The store must outlive the engine this system is added to.
    explicit PreferenceFlushSystem(PreferenceStore& store) : store_(store) {}
    // A last flush, so changes made after the final frame are not lost either.
    ~PreferenceFlushSystem() override;

    void endOfFrame() override;

private:
    PreferenceStore& store_;
};

}  // namespace gl
