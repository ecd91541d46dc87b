#pragma once

#include "app/ScriptCommand.h"
#include "app/ScriptError.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Quendal::App {

// Turns automation script text into commands. Any input is safe: every number is range-checked,
// lines and scripts have a size limit, and the first bad line ends parsing with its line number.
class ScriptParser {
public:
    static constexpr std::size_t MaxLineLength = 4096;
    static constexpr std::size_t MaxScriptBytes = 4 * 1024 * 1024;
    // A day, in seconds and in frames of 1/60 s.
    static constexpr double MaxSeconds = 86400;
    static constexpr std::int64_t MaxFrames = 86400 * 60;
    static constexpr double DefaultUntilSeconds = 600;
    static constexpr double MaxSliderMagnitude = 1e9;

    struct Script {
        std::vector<ScriptCommand> commands;
        std::optional<ScriptError> error;
    };
    static Script Parse(std::string_view text);

    // One line without its line break. Blank lines and comments give neither command nor error.
    struct Line {
        std::optional<ScriptCommand> command;
        std::optional<ScriptError> error;
    };
    static Line ParseLine(std::string_view text, int lineNumber);
};

} // namespace Quendal::App
