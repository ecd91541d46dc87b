#pragma once

#include "app/ScriptError.h"

#include <iosfwd>
#include <optional>

namespace Quendal::App {

class ScriptRunner;

// Feeds a script to the runner: a file whole (checked before its first command runs), or a stream
// line by line as the lines arrive, so another program can play the game through a pipe.
class ScriptSession {
public:
    // The first failure, parse or run, with its line; nothing when the script ran to its end or quit.
    static std::optional<ScriptError> RunFile(std::istream& input, ScriptRunner& runner);
    static std::optional<ScriptError> RunStream(std::istream& input, ScriptRunner& runner);
};

} // namespace Quendal::App
