#include "engine/core/Log.h"

#include <SDL.h>
#include <atomic>
#include <mutex>
#include <string>
#include <utility>

namespace Engine {

namespace {

// Lines may come from more than one thread (an audio callback, a test's child thread), so the
// hook is guarded; the flags are read without the lock so a silent log costs two loads.
struct LogState {
    std::recursive_mutex hookMutex;
    Log::Hook hook;
    std::atomic<bool> hasHook{false};
    std::atomic<bool> consoleEnabled{true};
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(LogLevel level, std::string_view line) {
    LogState& state = State();
    if (state.consoleEnabled.load(std::memory_order_relaxed)) {
        // SDL wants a terminated string; the text is never the format.
        const std::string text(line);
        if (level == LogLevel::Error) {
            SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", text.c_str());
        } else {
            SDL_Log("%s", text.c_str());
        }
    }
    if (!state.hasHook.load(std::memory_order_acquire)) {
        return;
    }
    // Recursive, so a hook that logs does not deadlock; holding the lock keeps lines in order.
    const std::lock_guard lock(state.hookMutex);
    if (state.hook) {
        state.hook(level, line);
    }
}

} // namespace

void Log::Info(std::string_view line) {
    Write(LogLevel::Info, line);
}

void Log::Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

Log::Hook Log::SetHook(Hook hook) {
    LogState& state = State();
    const std::lock_guard lock(state.hookMutex);
    Hook previous = std::exchange(state.hook, std::move(hook));
    state.hasHook.store(static_cast<bool>(state.hook), std::memory_order_release);
    return previous;
}

void Log::SetConsoleEnabled(bool enabled) {
    State().consoleEnabled.store(enabled, std::memory_order_relaxed);
}

bool Log::ConsoleEnabled() {
    return State().consoleEnabled.load(std::memory_order_relaxed);
}

} // namespace Engine
