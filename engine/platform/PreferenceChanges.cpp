/*
 * Each setter copies its key and value to the end of one list and returns the object, so calls can
 * be chained.
 */
#include "engine/platform/PreferenceChanges.h"

#include <string>

namespace Engine {

PreferenceChanges& PreferenceChanges::SetInt(std::string_view key, int value) {
    _writes.emplace_back(std::string(key), value);
    return *this;
}

PreferenceChanges& PreferenceChanges::SetString(std::string_view key, std::string_view value) {
    _writes.emplace_back(std::string(key), std::string(value));
    return *this;
}

} // namespace Engine
