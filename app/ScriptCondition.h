#pragma once

#include "app/ScriptCommand.h"

#include <nlohmann/json.hpp>
#include <string>

namespace Quendal::App {

// Whether a snapshot value holds against a script's value. Order comparisons take two numbers or
// two strings; `contains` looks for an element of an array, a part of a string or a key of an object.
class ScriptCondition {
public:
    static bool Holds(const nlohmann::json& found, Comparison comparison, const nlohmann::json& expected);
    static const char* Symbol(Comparison comparison);
    // JSON text that never throws, whatever bytes the strings hold.
    static std::string Text(const nlohmann::json& value);
};

} // namespace Quendal::App
