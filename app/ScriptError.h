#pragma once

#include <string>

namespace Quendal::App {

// A line that could not be parsed or a command that failed, with the script line it came from.
struct ScriptError {
    int line = 0;
    std::string message;
};

} // namespace Quendal::App
