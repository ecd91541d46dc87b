#include "engine/core/Log.h"

#include "engine/core/Context.h"
#include "engine/core/LogState.h"

#include <SDL.h>
#include <algorithm>
#include <string>
#include <utility>

namespace Engine {

namespace {

void ToConsole(LogLevel level, std::string_view line) {
    // SDL wants a terminated string; the text is never the format.
    const std::string text(line);
    if (level == LogLevel::Error) {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", text.c_str());
    } else {
        SDL_Log("%s", text.c_str());
    }
}

bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

// One line stays one line: a newline in a path or a stored text would otherwise start a line that
// reads like the game's own.
std::string Escaped(std::string_view line) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(line.size() + 8);
    for (const char c : line) {
        if (!IsControl(c)) {
            escaped += c;
        } else if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\r') {
            escaped += "\\r";
        } else if (c == '\t') {
            escaped += "\\t";
        } else {
            const auto byte = static_cast<unsigned char>(c);
            escaped += "\\x";
            escaped += Hex[byte >> 4];
            escaped += Hex[byte & 0xfU];
        }
    }
    return escaped;
}

// Without a context (before main makes one, after it ends) a line still reaches the console.
void WriteLine(LogLevel level, std::string_view line) {
    Context* context = Context::CurrentOrNull();
    if (!context) {
        ToConsole(level, line);
        return;
    }
    LogState& state = context->GetLog();
    if (state.consoleEnabled.load(std::memory_order_relaxed))
        ToConsole(level, line);
    if (!state.hasHook.load(std::memory_order_acquire))
        return;
    // Recursive, so a hook that logs does not deadlock; holding the lock keeps lines in order.
    const std::lock_guard lock(state.hookMutex);
    if (state.hook)
        state.hook(level, line);
}

void Write(LogLevel level, std::string_view line) {
    if (std::any_of(line.begin(), line.end(), IsControl)) {
        WriteLine(level, Escaped(line));
    } else {
        WriteLine(level, line);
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
    LogState& state = Context::Current().GetLog();
    const std::lock_guard lock(state.hookMutex);
    Hook previous = std::exchange(state.hook, std::move(hook));
    state.hasHook.store(static_cast<bool>(state.hook), std::memory_order_release);
    return previous;
}

void Log::SetConsoleEnabled(bool enabled) {
    Context::Current().GetLog().consoleEnabled.store(enabled, std::memory_order_relaxed);
}

bool Log::ConsoleEnabled() {
    Context* context = Context::CurrentOrNull();
    return !context || context->GetLog().consoleEnabled.load(std::memory_order_relaxed);
}

} // namespace Engine
