#pragma once

#include "engine/core/Context.h"

namespace Engine {

// Anything visible that changes marks the frame, so a frame where nothing changed draws nothing.
// The mark belongs to the current Context.
class ChangeTracker {
public:
    static void Mark() { Context::Current().Changed() = true; }
    static bool Changed() { return Context::Current().Changed(); }
    static bool Take() {
        bool& changed = Context::Current().Changed();
        const bool was = changed;
        changed = false;
        return was;
    }
};

} // namespace Engine
