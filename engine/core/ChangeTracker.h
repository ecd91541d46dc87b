#pragma once

namespace Engine {

// Anything visible that changes marks the frame, so a frame where nothing changed draws nothing.
class ChangeTracker {
public:
    static void Mark() { _changed = true; }
    static bool Changed() { return _changed; }
    static bool Take() {
        const bool changed = _changed;
        _changed = false;
        return changed;
    }

private:
    static inline bool _changed = true;
};

} // namespace Engine
