/*
 * Gives tests a scoped recorder for Log, which they ask for all lines or for the error texts
 * alone. Captures may nest, but must end in the reverse order of their start, or the hook of a
 * dead capture is put back.
 */
#pragma once

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace Engine::Testing {

// Records every log line while it lives, then puts the previous hook back.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    // The hook holds a pointer to this object, which is why copying is deleted. The text is copied
    // because the view need not outlast the call.
    LogCapture()
        : _previous(Log::SetHook([this](LogLevel level, std::string_view text) {
              _lines.push_back({level, std::string(text)});
          })) {}
    ~LogCapture() { Log::SetHook(std::move(_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const Line& line : _lines) {
            if (line.level == LogLevel::Error) {
                errors.push_back(line.text);
            }
        }
        return errors;
    }

private:
    // Must stay ahead of _previous, whose initialiser installs the hook that writes here.
    std::vector<Line> _lines;
    Log::Hook _previous;
};

} // namespace Engine::Testing
