/*
 * Swaps its own hook into the log and puts the old one back on destruction, so nested captures
 * must end in reverse order.
 */
#include "game/support/LogCapture.h"

#include <algorithm>

namespace Quendal::Tests {

LogCapture::LogCapture() : _previousConsoleEnabled(Engine::Log::ConsoleEnabled()) {
    Engine::Log::SetConsoleEnabled(false);
    // The hook holds this object's address, so the object must stay in place while installed.
    _previousHook = Engine::Log::SetHook([this](Engine::LogLevel level, std::string_view line) {
        _lines.emplace_back(level, std::string(line));
    });
}

LogCapture::~LogCapture() {
    Engine::Log::SetHook(std::move(_previousHook));
    Engine::Log::SetConsoleEnabled(_previousConsoleEnabled);
}

// Matches the whole line, not a part of it.
int LogCapture::Count(Engine::LogLevel level, std::string_view text) const {
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const auto& line) {
        return line.first == level && line.second == text;
    }));
}

} // namespace Quendal::Tests
