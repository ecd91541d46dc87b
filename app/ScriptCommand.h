#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Quendal::App {

// How an `expect` or `until` compares what the snapshot holds with the script's value.
enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, Contains };

// One parsed line of an automation script. Which fields matter depends on the kind.
struct ScriptCommand {
    enum class Kind {
        Wait,       // seconds
        Frames,     // frames
        Measure,    // frames, each drawn and timed
        Until,      // pointer, comparison, value, seconds (the limit)
        Call,       // target (class), operation, argument
        Tap,        // target (object path)
        TapCell,    // card, row, column
        Claim,      // card
        Slider,     // target (object path), number
        Choose,     // target (object path), argument (option index)
        Screenshot, // target (file)
        Dump,       // target (file, or "-" for standard output)
        Expect,     // pointer, comparison, value
        SetPref,    // target (key), value (integer or string)
        Load,       // argument (scene index) or target (scene name)
        Option,     // target (option name), argument (its value)
        Back,       // the back action, as the Escape key or a phone's back gives it
        PlayNumber, // argument (game number)
        Quit,
    };

    Kind kind = Kind::Quit;
    int line = 0;
    std::string target;
    std::string operation;
    std::string pointer;
    Comparison comparison = Comparison::Equal;
    nlohmann::json value;
    double seconds = 0;
    double number = 0;
    std::int64_t frames = 0;
    std::optional<int> argument;
    int card = 0;
    int row = 0;
    int column = 0;
};

} // namespace Quendal::App
