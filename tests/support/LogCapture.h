#pragma once

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace EngineTests {

// Collects log lines for one test and restores the previous hook afterwards.
class LogCapture {
public:
    LogCapture() {
        _previousConsole = Engine::Log::ConsoleEnabled();
        Engine::Log::SetConsoleEnabled(false);
        _previous = Engine::Log::SetHook([this](Engine::LogLevel level, std::string_view line) {
            (level == Engine::LogLevel::Error ? errors : infos).emplace_back(line);
        });
    }
    ~LogCapture() {
        Engine::Log::SetHook(_previous);
        Engine::Log::SetConsoleEnabled(_previousConsole);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> infos;
    std::vector<std::string> errors;

private:
    Engine::Log::Hook _previous;
    bool _previousConsole = true;
};

} // namespace EngineTests
