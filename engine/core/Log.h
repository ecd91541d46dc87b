#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Error };

// The game's diagnostics, kept by the current Context. Lines go to SDL_Log (stderr on the desktop,
// the system log on phones); a hook sees every line, which is how tests read the log and how --log
// writes a file.
class Log {
public:
    using Hook = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line);
    static void Error(std::string_view line);

    // Replaces the hook; returns the previous one so a test can restore it.
    static Hook SetHook(Hook hook);
    // Turns the SDL output off (benchmarks, quiet tests); the hook still runs.
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
};

} // namespace Engine
