#pragma once

#include "engine/core/Log.h"

#include <atomic>
#include <mutex>

namespace Engine {

// A context's log: the hook and the console switch. Lines may come from more than one thread (an
// audio callback, a test's child thread), so the hook is guarded; the flags are read without the
// lock so a silent log costs two loads.
struct LogState {
    std::recursive_mutex hookMutex;
    Log::Hook hook;
    std::atomic<bool> hasHook{false};
    std::atomic<bool> consoleEnabled{true};
};

} // namespace Engine
