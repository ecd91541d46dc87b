/*
 * Takes over the log's hook for the length of a scope and stores each line twice: in one list with
 * its level, in order of arrival, and in a second list for errors or for all other levels.
 * Captures may nest, but the last one made must end first, since each puts back the state it
 * found.
 */
#pragma once

#include "engine/core/Log.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Testing {

// Records every log line while it lives, with the console off unless kept; then puts the previous
// hook and console back.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    enum class Console { Off, Kept };

    explicit LogCapture(Console console = Console::Off) : _previousConsole(Log::ConsoleEnabled()) {
        if (console == Console::Off)
            Log::SetConsoleEnabled(false);
        // The hook holds this object's address, so the object must stay where it is; the deleted
        // copy operations see to that.
        _previousHook = Log::SetHook([this](LogLevel level, std::string_view text) {
            _lines.push_back({level, std::string(text)});
            (level == LogLevel::Error ? _errors : _infos).emplace_back(text);
        });
    }
    ~LogCapture() {
        // Runs before the lists are destroyed, so no later line is written into them.
        Log::SetHook(std::move(_previousHook));
        Log::SetConsoleEnabled(_previousConsole);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    const std::vector<std::string>& Errors() const { return _errors; }
    const std::vector<std::string>& Infos() const { return _infos; }
    // Counts lines whose whole text matches, not those that merely contain it.
    int Count(LogLevel level, std::string_view text) const {
        return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const Line& line) {
            return line.level == level && line.text == text;
        }));
    }

private:
    std::vector<Line> _lines;
    std::vector<std::string> _errors;
    std::vector<std::string> _infos;
    Log::Hook _previousHook;
    bool _previousConsole;
};

} // namespace Engine::Testing
