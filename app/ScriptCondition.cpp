/*
 * Decides whether a JSON value meets a comparison. Holds sends equality straight to the JSON
 * library and the rest to Ordered or Contains, which answer false for types that don't go together
 * and don't throw. Symbol and Text turn a comparison and a value into text.
 */
#include "app/ScriptCondition.h"

namespace Quendal::App {

namespace {

// The library would also order values of different types, by a ranking of the types, so mixed
// pairs are refused first. That makes null < 5 and null >= 5 both false. Strings compare by their
// bytes, so "10" comes before "9".
bool Ordered(const nlohmann::json& found, Comparison comparison, const nlohmann::json& expected) {
    const bool numbers = found.is_number() && expected.is_number();
    const bool strings = found.is_string() && expected.is_string();
    if (!numbers && !strings)
        return false;
    switch (comparison) {
    case Comparison::Less:
        return found < expected;
    case Comparison::LessOrEqual:
        return found <= expected;
    case Comparison::Greater:
        return found > expected;
    case Comparison::GreaterOrEqual:
        return found >= expected;
    default:
        return false;
    }
}

// Looks one level deep: elements of nested arrays and keys of nested objects are not searched.
// Array elements are matched by JSON equality, so [1, 2] contains 2.0.
bool Contains(const nlohmann::json& found, const nlohmann::json& expected) {
    if (found.is_array()) {
        for (const auto& element : found)
            if (element == expected)
                return true;
        return false;
    }
    if (found.is_string() && expected.is_string())
        return found.get_ref<const std::string&>().find(expected.get_ref<const std::string&>()) !=
               std::string::npos;
    if (found.is_object() && expected.is_string())
        return found.contains(expected.get_ref<const std::string&>());
    return false;
}

} // namespace

bool ScriptCondition::Holds(const nlohmann::json& found, Comparison comparison,
                            const nlohmann::json& expected) {
    switch (comparison) {
    case Comparison::Equal:
        return found == expected;
    case Comparison::NotEqual:
        return found != expected;
    case Comparison::Contains:
        return Contains(found, expected);
    default:
        return Ordered(found, comparison, expected);
    }
}

const char* ScriptCondition::Symbol(Comparison comparison) {
    switch (comparison) {
    case Comparison::Equal:
        return "==";
    case Comparison::NotEqual:
        return "!=";
    case Comparison::Less:
        return "<";
    case Comparison::LessOrEqual:
        return "<=";
    case Comparison::Greater:
        return ">";
    case Comparison::GreaterOrEqual:
        return ">=";
    case Comparison::Contains:
        return "contains";
    }
    // The switch has no default, so a compiler that checks switches over enums can point out a
    // comparison added without a symbol.
    return "?";
}

std::string ScriptCondition::Text(const nlohmann::json& value) {
    // Compact, on one line, with non-ASCII text left as UTF-8; bytes that are not valid UTF-8 come
    // out as the replacement character.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace Quendal::App
