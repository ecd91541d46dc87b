#pragma once

#include "engine/core/Log.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quendal::Tests {

// Records every log line while it lives, with the console off; puts the previous hook and console back.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::pair<Engine::LogLevel, std::string>>& Lines() const { return _lines; }
    int Count(Engine::LogLevel level, std::string_view text) const;

private:
    std::vector<std::pair<Engine::LogLevel, std::string>> _lines;
    Engine::Log::Hook _previousHook;
    bool _previousConsoleEnabled;
};

} // namespace Quendal::Tests
